// A form for the layer's own tests: built from a description given as text, with handlers bound
// by the test.
#pragma once

#include <QByteArray>

#include "tform.h"

namespace breakeven::test {

// Turns a form description held in memory into a live form for a test. A test gets the bytes from
// fixtureForm, which fills a family and a slot into a fixed XML text, and passes them to the
// constructor with its handlers keyed by name. Handlers are bound before the description is
// loaded, since its connections refer to them by name.
class TestForm : public TForm {
public:
    // Binds no handler and loads no description, not even the empty Button1Click of the other
    // constructor.
    TestForm() = default;
    // Button1Click does nothing unless the test binds it.
    TestForm(const QByteArray& description, std::map<QString, Handler> handlers = {}) {
        // Bound ahead of the test's own handlers, so that one given under the same name comes
        // after it.
        bindHandler("Button1Click", [](TObject*) {});
        // The map is this constructor's own copy, so its handlers can be moved out without
        // touching the caller's.
        for (auto& [name, handler] : handlers) bindHandler(name.toStdString(), std::move(handler));
        loadForm(description);
    }
    using TForm::component;
};

// A small window in the stored format: two inputs with labels, a hinted label, a button and a
// read-only box. `family` is the window font; Label1 has its own bold font.
inline QByteArray fixtureForm(const QString& family = QStringLiteral("DejaVu Sans Condensed"),
                              const QString& slot = QStringLiteral("Button1Click()")) {
    // The XML declaration has to be the very first characters, so nothing may stand between the
    // opening parenthesis and it. The font heights follow from the point sizes at 96 pixels per
    // inch: 8 * 96 / 72 is about 11, and 10 * 96 / 72 about 13, stored as negatives.
    QString ui = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>TTestForm</class>
 <widget class="QWidget" name="Form1">
  <property name="geometry"><rect><x>0</x><y>0</y><width>374</width><height>381</height></rect></property>
  <property name="windowTitle"><string>Окно</string></property>
  <property name="font"><font><family>@FAMILY@</family><pointsize>8</pointsize></font></property>
  <property name="position" stdset="0"><point><x>221</x><y>168</y></point></property>
  <property name="fontHeight" stdset="0"><number>-11</number></property>
  <property name="pixelsPerInch" stdset="0"><number>96</number></property>
  <property name="textHeight" stdset="0"><number>13</number></property>
  <property name="resizable" stdset="0"><bool>false</bool></property>
  <property name="maximizeButton" stdset="0"><bool>false</bool></property>
  <widget class="TLabel" name="Label1">
   <property name="geometry"><rect><x>32</x><y>16</y><width>148</width><height>16</height></rect></property>
   <property name="font"><font><family>@FAMILY@</family><pointsize>10</pointsize><bold>true</bold></font></property>
   <property name="text"><string>Heading</string></property>
   <property name="fontHeight" stdset="0"><number>-13</number></property>
  </widget>
  <widget class="TLabel" name="Label2">
   <property name="geometry"><rect><x>32</x><y>40</y><width>95</width><height>13</height></rect></property>
   <property name="text"><string>Plain &lt;b&gt;label&lt;/b&gt;</string></property>
   <property name="buddy"><cstring>Edit1</cstring></property>
  </widget>
  <widget class="TLabel" name="Label3">
   <property name="geometry"><rect><x>32</x><y>88</y><width>103</width><height>13</height></rect></property>
   <property name="toolTip"><string>First hint</string></property>
   <property name="text"><string>Hinted one</string></property>
  </widget>
  <widget class="TLabel" name="Label4">
   <property name="geometry"><rect><x>32</x><y>112</y><width>103</width><height>13</height></rect></property>
   <property name="toolTip"><string>Second hint</string></property>
   <property name="text"><string>Hinted two</string></property>
  </widget>
  <widget class="TEdit" name="Edit1">
   <property name="geometry"><rect><x>152</x><y>40</y><width>201</width><height>21</height></rect></property>
  </widget>
  <widget class="TEdit" name="Edit2">
   <property name="geometry"><rect><x>152</x><y>64</y><width>201</width><height>21</height></rect></property>
  </widget>
  <widget class="TButton" name="Button1">
   <property name="geometry"><rect><x>96</x><y>144</y><width>169</width><height>33</height></rect></property>
   <property name="text"><string>Go</string></property>
  </widget>
  <widget class="TEdit" name="Edit3">
   <property name="geometry"><rect><x>232</x><y>184</y><width>121</width><height>21</height></rect></property>
   <property name="readOnly"><bool>true</bool></property>
  </widget>
 </widget>
 <tabstops>
  <tabstop>Edit1</tabstop>
  <tabstop>Edit2</tabstop>
  <tabstop>Button1</tabstop>
  <tabstop>Edit3</tabstop>
 </tabstops>
 <connections>
  <connection>
   <sender>Button1</sender>
   <signal>clicked()</signal>
   <receiver>Form1</receiver>
   <slot>@SLOT@</slot>
  </connection>
 </connections>
</ui>
)");
    // Replaces both places, the window's font and Label1's. The value goes in as raw XML, so an
    // ampersand in it must already be escaped.
    ui.replace(QStringLiteral("@FAMILY@"), family);
    // The slot is written with its parentheses, as in Button1Click(), while the handler is bound
    // as plain Button1Click.
    ui.replace(QStringLiteral("@SLOT@"), slot);
    // The bytes must match the encoding declared at the top: the four Cyrillic letters of the
    // window title take eight bytes.
    return ui.toUtf8();
}

}  // namespace breakeven::test
