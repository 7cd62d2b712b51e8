// The script of what a window draws: every text its widgets show (the title, labels, buttons,
// group boxes, tabs, list columns and cells, combo items, edits, memos and date fields) is in the
// script of a language, so that text decoded in the wrong code page (a GBK text read as Big5 or as
// code page 437 characters, or a replacement character) shows as a failure naming the widget.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QWidget>

#include <iconv.h>

#include <string>
#include <vector>

#include "platform/codepage.h"

namespace viewtest {

// Simplified Chinese: ASCII and the characters of GB2312; Traditional Chinese: ASCII and those of
// Big5; English: ASCII.
enum class Script { kSimplified, kTraditional, kEnglish };

// The script of the language of the code page.
inline Script ScriptOf(unsigned codePage) {
  if (codePage == platform::kCodePageBig5) return Script::kTraditional;
  if (codePage == platform::kCodePageUs) return Script::kEnglish;
  return Script::kSimplified;
}

inline const char* NameOf(Script script) {
  return script == Script::kSimplified    ? "Simplified Chinese"
         : script == Script::kTraditional ? "Traditional Chinese"
                                          : "English";
}

// Whether every character of the text is of the script.
inline bool InScript(const QString& text, Script script) {
  for (const QChar c : text) {
    if (c.unicode() < 0x80) continue;
    if (script == Script::kEnglish || c == QChar::ReplacementCharacter) return false;
  }
  if (script == Script::kEnglish) return true;
  iconv_t converter = iconv_open(script == Script::kSimplified ? "GB2312" : "BIG5", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) return false;
  QByteArray utf8 = text.toUtf8();
  std::vector<char> out(static_cast<size_t>(utf8.size()) * 2 + 4);
  char* in = utf8.data();
  size_t inLeft = static_cast<size_t>(utf8.size());
  char* to = out.data();
  size_t outLeft = out.size();
  const bool converted = iconv(converter, &in, &inLeft, &to, &outLeft) != static_cast<size_t>(-1);
  iconv_close(converter);
  return converted;
}

// Every text the widget and the widgets inside it show, each with the widget's object name.
inline std::vector<std::pair<QString, QString>> DrawnTexts(QWidget* window) {
  std::vector<std::pair<QString, QString>> texts;
  auto add = [&texts](const QObject* widget, const QString& text) {
    if (!text.isEmpty()) texts.emplace_back(widget->objectName(), text);
  };
  auto addModel = [&add](const QObject* widget, const QAbstractItemModel* model) {
    for (int column = 0; column < model->columnCount(); ++column) {
      add(widget, model->headerData(column, Qt::Horizontal).toString());
      for (int row = 0; row < model->rowCount(); ++row)
        add(widget, model->index(row, column).data().toString());
    }
  };
  add(window, window->windowTitle());
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (auto* label = qobject_cast<QLabel*>(widget)) add(widget, label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) add(widget, button->text());
    if (auto* group = qobject_cast<QGroupBox*>(widget)) add(widget, group->title());
    if (auto* line = qobject_cast<QLineEdit*>(widget)) add(widget, line->text());
    if (auto* text = qobject_cast<QTextEdit*>(widget)) add(widget, text->toPlainText());
    if (auto* date = qobject_cast<QDateTimeEdit*>(widget)) add(widget, date->text());
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      add(widget, combo->currentText());
      for (int i = 0; i < combo->count(); ++i) add(widget, combo->itemText(i));
    }
    if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
      for (int i = 0; i < tabs->count(); ++i) add(widget, tabs->tabText(i));
    }
    if (auto* table = qobject_cast<QTableView*>(widget); table != nullptr && table->model() != nullptr) {
      addModel(widget, table->model());
    }
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
      for (int i = 0; i < list->count(); ++i) add(widget, list->item(i)->text());
    }
  }
  return texts;
}

// Every text the window draws is in the script; a failure names the widget and its text.
inline void ExpectEveryTextInScript(QWidget* window, Script script) {
  for (const auto& [name, text] : DrawnTexts(window)) {
    EXPECT_TRUE(InScript(text, script))
        << name.toStdString() << " draws \"" << text.toStdString() << "\", not in " << NameOf(script);
  }
}

}  // namespace viewtest
