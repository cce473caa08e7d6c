// An icon made only when it is first drawn or measured.
// SPDX-License-Identifier: MIT
#include "deferred_icon.h"

#include <QIconEngine>
#include <memory>
#include <optional>

namespace tavrelo {
namespace {

// The icon, made once, shared by every copy of the engine.
struct MadeOnce {
    std::function<QIcon()> make;
    std::optional<QIcon> icon;

    const QIcon& get() {
        if (!icon) icon = make();
        return *icon;
    }
};

class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::shared_ptr<MadeOnce> source) : source_(std::move(source)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        source_->get().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return source_->get().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return source_->get().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return source_->get().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return source_->get().availableSizes(mode, state);
    }
    // Asked when a button is laid out: a standard icon is never null, and asking must not
    // make it.
    bool isNull() override { return false; }
    QString iconName() override { return source_->get().name(); }
    QIconEngine* clone() const override { return new DeferredIconEngine(source_); }

private:
    std::shared_ptr<MadeOnce> source_;
};

}  // namespace

QIcon DeferredIcon(std::function<QIcon()> make) {
    return QIcon(new DeferredIconEngine(std::make_shared<MadeOnce>(MadeOnce{std::move(make), {}})));
}

}  // namespace tavrelo
