// Writing a file whole or not at all: a temporary file beside the target, renamed over it.
// SPDX-License-Identifier: MIT
#include "save_file.h"

#include <QDir>
#include <QSaveFile>

namespace tavrelo::plan {
namespace {

SaveError Failure(const QString& path, const QString& detail) {
    QString text = QStringLiteral("ファイル「%1」に保存できませんでした。ファイルは変更していません。\n"
                                  "保存先のフォルダがあり、書き込みができ、空き容量が足りているか確かめてください。")
                       .arg(QDir::toNativeSeparators(path));
    if (!detail.isEmpty()) text += QStringLiteral("\n（詳しい情報：%1）").arg(detail);
    return text;
}

}  // namespace

SaveError SaveThrough(const QString& path,
                      const std::function<bool(QIODevice& device, QString& detail)>& write) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return Failure(path, file.errorString());
    QString detail;
    if (!write(file, detail)) {
        file.cancelWriting();
        return Failure(path, detail.isEmpty() ? file.errorString() : detail);
    }
    if (!file.commit()) return Failure(path, file.errorString());
    return {};
}

SaveError SaveBytes(const QString& path, const QByteArray& bytes) {
    return SaveThrough(path, [&bytes](QIODevice& device, QString& detail) {
        if (device.write(bytes) == bytes.size()) return true;
        detail = device.errorString();
        return false;
    });
}

}  // namespace tavrelo::plan
