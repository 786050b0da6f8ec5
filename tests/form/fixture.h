// A small window description in the stored format, one setting a line, so that a fault's line
// and column are easy to state: a label naming an edit box, a button, a read-only box.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace breakeven::test {

inline const std::string fixture = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>TTestForm</class>
 <widget class="QWidget" name="Form1">
  <property name="geometry"><rect><x>0</x><y>0</y><width>374</width><height>381</height></rect></property>
  <property name="windowTitle"><string>Окно</string></property>
  <property name="font"><font><family>Sans</family><pointsize>8</pointsize></font></property>
  <property name="position" stdset="0"><point><x>221</x><y>168</y></point></property>
  <property name="fontHeight" stdset="0"><number>-11</number></property>
  <property name="pixelsPerInch" stdset="0"><number>96</number></property>
  <property name="textHeight" stdset="0"><number>13</number></property>
  <property name="resizable" stdset="0"><bool>false</bool></property>
  <property name="maximizeButton" stdset="0"><bool>false</bool></property>
  <widget class="TLabel" name="Label1">
   <property name="geometry"><rect><x>32</x><y>40</y><width>95</width><height>13</height></rect></property>
   <property name="text"><string>Цена</string></property>
   <property name="buddy"><cstring>Edit1</cstring></property>
  </widget>
  <widget class="TEdit" name="Edit1">
   <property name="geometry"><rect><x>152</x><y>40</y><width>201</width><height>21</height></rect></property>
  </widget>
  <widget class="TButton" name="Button1">
   <property name="geometry"><rect><x>96</x><y>144</y><width>169</width><height>33</height></rect></property>
   <property name="text"><string>Go</string></property>
  </widget>
  <widget class="TEdit" name="Edit2">
   <property name="geometry"><rect><x>232</x><y>184</y><width>121</width><height>21</height></rect></property>
   <property name="readOnly"><bool>true</bool></property>
  </widget>
 </widget>
 <tabstops>
  <tabstop>Edit1</tabstop>
  <tabstop>Button1</tabstop>
  <tabstop>Edit2</tabstop>
 </tabstops>
 <connections>
  <connection>
   <sender>Button1</sender>
   <signal>clicked()</signal>
   <receiver>Form1</receiver>
   <slot>Button1Click()</slot>
  </connection>
 </connections>
</ui>
)";

// The fixture with its first `from` replaced by `to`.
inline std::string changed(std::string_view from, std::string_view to) {
    // Works on a copy, so the shared fixture stays intact for the other cases.
    std::string text = fixture;
    const auto at = text.find(from);
    // Without this check, a pattern that no longer matches would hand the unchanged, valid fixture
    // to a test that expects a difference.
    if (at == std::string::npos) throw std::logic_error("the fixture has no " + std::string(from));
    return text.replace(at, from.size(), to);
}

}  // namespace breakeven::test
