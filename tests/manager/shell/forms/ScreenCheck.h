#pragma once
// What a player would miss on a laid-out window, measured on the real widgets: a caption wider or
// taller than its control, two captions drawn over each other, a control outside its frame or the
// screen. Grabs go to the folder named by DRAV_GRAB_DIR, when it is set, for a look by eye.

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

#include <string>
#include <vector>

namespace screencheck {

inline std::string Name(const QWidget* w) {
  const QString name = w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
  return name.toStdString();
}

inline QString Shown(const QWidget* w) {
  if (const auto* label = qobject_cast<const QLabel*>(w)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
  if (const auto* box = qobject_cast<const QGroupBox*>(w)) return box->title();
  return {};
}

// Where a label draws its text, in the window's coordinates; empty when it shows no text.
inline QRect LabelTextRect(const QLabel* label, const QWidget* window) {
  if (label->text().isEmpty() || !label->pixmap().isNull()) return {};
  const QRect area =
      label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
  const int flags = static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
  const QRect text = QFontMetrics(label->font()).boundingRect(area, flags, label->text());
  return text.translated(label->mapTo(window, QPoint(0, 0)));
}

// Room the control leaves for its caption, and the caption's width and height in its font.
struct Fit {
  int needW = 0;
  int needH = 0;
  int haveW = 0;
  int haveH = 0;
};

inline Fit CaptionFit(const QWidget* w) {
  const QFontMetrics fm(w->font());
  Fit f;
  f.haveW = w->width();
  f.haveH = w->height();
  if (const auto* label = qobject_cast<const QLabel*>(w)) {
    if (label->text().isEmpty() || !label->pixmap().isNull()) return {};
    const QRect area =
        label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    f.haveW = area.width();
    f.haveH = area.height();
    if (label->wordWrap()) {
      // Wrapping shares the lines out; a single word wider than the label is still cut.
      for (const QString& word : label->text().split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
        f.needW = std::max(f.needW, fm.horizontalAdvance(word));
      f.needH = fm.boundingRect(area, static_cast<int>(label->alignment()) | Qt::TextWordWrap, label->text())
                    .height();
    } else {
      const QRect text = fm.boundingRect(QRect(0, 0, 100000, 100000), 0, label->text());
      f.needW = text.width();
      f.needH = text.height();
    }
    return f;
  }
  if (const auto* radio = qobject_cast<const QRadioButton*>(w)) {
    QStyleOptionButton opt;
    opt.initFrom(radio);
    const int indicator = radio->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &opt, radio) +
                          radio->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &opt, radio);
    f.needW = indicator + fm.horizontalAdvance(radio->text());
    f.needH = fm.height();
    return f;
  }
  if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
    if (button->text().isEmpty()) return {};
    // A push button draws its caption inside a 2-pixel bevel on each side.
    f.needW = fm.horizontalAdvance(button->text()) + 4;
    f.needH = fm.height();
    return f;
  }
  if (const auto* box = qobject_cast<const QGroupBox*>(w)) {
    if (box->title().isEmpty()) return {};
    f.needW = fm.horizontalAdvance(box->title()) + 8;
    f.needH = fm.height();
    return f;
  }
  if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
    f.needW = fm.horizontalAdvance(edit->text()) + 4;
    f.needH = fm.height();
    return f;
  }
  if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i)
      widest = std::max(widest, fm.horizontalAdvance(combo->itemText(i)));
    f.needW = widest + combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    f.needH = fm.height();
    return f;
  }
  if (const auto* list = qobject_cast<const QListWidget*>(w)) {
    f.haveW = list->viewport()->width();
    f.haveH = fm.height();
    for (int i = 0; i < list->count(); ++i)
      f.needW = std::max(f.needW, fm.horizontalAdvance(list->item(i)->text()) + 4);
    f.needH = fm.height();
    return f;
  }
  return {};
}

// Every fault of `window` laid out on `screen` (in screen coordinates), one line each.
inline std::vector<std::string> CaptionFaults(QWidget* window, const QRect& screen) {
  std::vector<std::string> faults;
  const QRect windowRect = window->geometry();
  if (!screen.contains(windowRect)) {
    faults.push_back(Name(window) + " lies outside the screen");
  }
  std::vector<std::pair<const QLabel*, QRect>> texts;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window) || w->isWindow()) continue;
    const std::string what = Name(w) + " \"" + Shown(w).toStdString() + "\"";
    // Inside its parent (what lies beyond is cut off) and on the screen.
    QWidget* parent = w->parentWidget();
    if (!parent->rect().contains(w->geometry())) faults.push_back(what + " reaches beyond " + Name(parent));
    const QRect onScreen(windowRect.topLeft() + w->mapTo(window, QPoint(0, 0)), w->size());
    if (!screen.contains(onScreen)) faults.push_back(what + " lies outside the screen");
    const Fit f = CaptionFit(w);
    if (f.needW > f.haveW || f.needH > f.haveH) {
      faults.push_back(what + " needs " + std::to_string(f.needW) + " x " + std::to_string(f.needH) +
                       " and has " + std::to_string(f.haveW) + " x " + std::to_string(f.haveH));
    }
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
      const QRect text = LabelTextRect(label, window);
      if (!text.isEmpty()) texts.emplace_back(label, text);
    }
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      // A lit face laid exactly over its unlit face hides it: only one of them is seen.
      if (texts[i].first->geometry() == texts[j].first->geometry()) continue;
      if (texts[i].second.intersects(texts[j].second))
        faults.push_back(Name(texts[i].first) + " \"" + texts[i].first->text().toStdString() +
                         "\" is drawn over " + Name(texts[j].first) + " \"" +
                         texts[j].first->text().toStdString() + "\"");
    }
  }
  return faults;
}

// Saves a grab of `window` as <DRAV_GRAB_DIR>/<name>.png when that variable is set.
inline void SaveGrab(QWidget* window, const std::string& name) {
  const QByteArray folder = qgetenv("DRAV_GRAB_DIR");
  if (folder.isEmpty()) return;
  window->grab().save(QString::fromLocal8Bit(folder) + "/" + QString::fromStdString(name) + ".png");
}

}  // namespace screencheck
