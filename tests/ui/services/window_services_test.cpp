// The printing and help library, loaded on first use: found beside the program and in the
// package's private library folder, named in a message when it is missing; the menu bar's
// overflow icon, made late, looks as the style's own.
// SPDX-License-Identifier: MIT
#include <dlfcn.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "flat_style.h"
#include "window_services.h"

using namespace tavrelo;

class WindowServicesTest : public QObject {
    Q_OBJECT

private slots:
    // This test links the window without its services, as the program does.
    void nothingIsLoadedBeforeFirstUse() {
        QVERIFY(!dlsym(RTLD_DEFAULT, kWindowServicesEntry));
    }

    // Where the program is: its build folder, or <prefix>/bin with the library installed.
    void loadsFromWhereItIsInstalled_data() {
        QTest::addColumn<QString>("libraryFolder");  // relative to the prefix
        QTest::newRow("beside the program (build tree)") << "bin";
        QTest::newRow("private library folder") << QStringLiteral(PRIVATE_LIBDIR);
    }
    void loadsFromWhereItIsInstalled() {
        QFETCH(QString, libraryFolder);
        QTemporaryDir prefix;
        QVERIFY(prefix.isValid());
        QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
        QVERIFY(QDir(prefix.path()).mkpath(libraryFolder));
        QVERIFY(QFile::copy(QStringLiteral(SERVICES_LIBRARY),
                            prefix.filePath(libraryFolder + u'/' + kWindowServicesLibrary)));

        const LoadedServices loaded =
            LoadWindowServices(WindowServicesFolders(prefix.filePath(QStringLiteral("bin"))));
        QVERIFY2(loaded.services, qPrintable(loaded.problem));

        // The library's help viewer: a window of its own, in its parent's font.
        QWidget parent;
        parent.setFont(QFont(QStringLiteral("Liberation Serif"), 13));
        std::unique_ptr<QWidget> viewer(loaded.services->makeHelpViewer(&parent));
        QVERIFY(viewer);
        QCOMPARE(viewer->metaObject()->className(), "tavrelo::HelpViewer");
        QVERIFY(viewer->isWindow());
        QCOMPARE(viewer->font(), parent.font());
        loaded.services->showHelpContents(viewer.get());
        QVERIFY(viewer->isVisible());
    }

    // A missing library is named with the places looked in, in Japanese; nothing crashes.
    void missingLibraryIsNamed() {
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        const LoadedServices loaded = LoadWindowServices({empty.path()});
        QVERIFY(!loaded.services);
        QVERIFY(loaded.problem.contains(QString::fromLatin1(kWindowServicesLibrary)));
        QVERIFY(loaded.problem.contains(empty.path()));
        QVERIFY(loaded.problem.contains(QStringLiteral("インストールし直して")));
    }

    // A file of that name that is no library: the loader's reason is shown too.
    void brokenLibraryIsNamed() {
        QTemporaryDir folder;
        QFile bogus(folder.filePath(QString::fromLatin1(kWindowServicesLibrary)));
        QVERIFY(bogus.open(QIODevice::WriteOnly));
        bogus.write("not a library");
        bogus.close();
        const LoadedServices loaded = LoadWindowServices({folder.path()});
        QVERIFY(!loaded.services);
        QVERIFY(loaded.problem.contains(bogus.fileName()));
    }

    // The overflow icon, made only when drawn, draws what the style's own icon draws.
    void overflowIconLooksAsTheStyles_data() {
        QTest::addColumn<int>("icon");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            const char* side = direction == Qt::LeftToRight ? "left to right" : "right to left";
            QTest::addRow("horizontal, %s", side)
                << int(QStyle::SP_ToolBarHorizontalExtensionButton) << direction;
            QTest::addRow("vertical, %s", side)
                << int(QStyle::SP_ToolBarVerticalExtensionButton) << direction;
        }
    }
    void overflowIconLooksAsTheStyles() {
        QFETCH(int, icon);
        QFETCH(Qt::LayoutDirection, direction);
        FlatStyle style;
        QStyleOption option;
        option.direction = direction;
        const auto which = QStyle::StandardPixmap(icon);
        const QIcon late = style.standardIcon(which, &option);
        const QIcon own = style.baseStyle()->standardIcon(which, &option);
        QVERIFY(!late.isNull());
        for (const int size : {16, 24, 32}) {
            QCOMPARE(late.actualSize(QSize(size, size)), own.actualSize(QSize(size, size)));
            QCOMPARE(late.pixmap(size).toImage(), own.pixmap(size).toImage());
            QImage drawnLate(size, size, QImage::Format_ARGB32_Premultiplied);
            QImage drawnOwn = drawnLate;
            drawnLate.fill(Qt::transparent);
            drawnOwn.fill(Qt::transparent);
            QPainter(&drawnLate).drawPixmap(0, 0, late.pixmap(size, QIcon::Disabled));
            QPainter(&drawnOwn).drawPixmap(0, 0, own.pixmap(size, QIcon::Disabled));
            QCOMPARE(drawnLate, drawnOwn);
        }
    }
};

QTEST_MAIN(WindowServicesTest)
#include "window_services_test.moc"
