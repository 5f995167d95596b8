#include "app/RunMirror.h"

#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <algorithm>

namespace vorlanda {

QString RunMirror::Caption() const {
    const std::lock_guard lock(captionLock_);
    return caption_;
}

void RunMirror::SetCaption(const QString& text) {
    const std::lock_guard lock(captionLock_);
    caption_ = text;
}

namespace {

// The caption as it fits `width`: the folders of a path in it (the backup's) are cut in their
// middle rather than run off the window, the words before them and the file's name kept whole.
QString Fitted(const QString& text, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const qsizetype folders = text.indexOf(u'/');
    const qsizetype name = text.lastIndexOf(u'/');
    if (folders > 0 && name > folders) {
        const QString head = text.left(folders);
        const QString tail = text.mid(name);
        const int room = width - metrics.horizontalAdvance(head) - metrics.horizontalAdvance(tail);
        if (room > metrics.horizontalAdvance(QStringLiteral("/…")))
            return head +
                   metrics.elidedText(text.mid(folders, name - folders), Qt::ElideMiddle, room) +
                   tail;
    }
    return metrics.elidedText(text, Qt::ElideMiddle, width);
}

} // namespace

void RunMirror::ShowOn(QLabel& caption, QProgressBar& bar) const {
    const QString text = Fitted(Caption(), caption.fontMetrics(), caption.contentsRect().width());
    if (caption.text() != text)
        caption.setText(text);
    // A bar with the range 0..0 turns into a busy animation, and one whose value falls
    // outside its range shows no text at all; the operator must see 0 % in both cases. The
    // range is always set before the value, since a new range resets an outlying value.
    const int maximum = max_;
    if (maximum <= 0) {
        bar.setRange(0, 1);
        bar.setValue(0);
    } else {
        bar.setRange(0, maximum);
        bar.setValue(std::clamp(progress_.load(), 0, maximum));
    }
}

} // namespace vorlanda
