#pragma once

// The program's controls as assistive technology sees them: push buttons,
// check boxes, each window's frame and title bar, the recipe fields and the
// print preview's page. Names are the captions ("Close", "Minimize",
// "Maximize" for caption buttons); the press action raises Click as an
// access key would, and returns at once, before whatever Click opens.

class QLineEdit;
class QTextEdit;
class QWidget;

namespace savorin::skin {

// Installs the accessibility factory once; every skinned control calls it.
void install_accessibility();

// A one-line field that reports itself editable or read-only, never both.
// Call right after creating the field: its interface may be made at once.
void expose_as_field(QLineEdit* field);
// A read-only page of text that screen readers read as a document; call
// right after creating it.
void expose_as_document(QTextEdit* page);
// Leaves a control with no meaning for the user (a drawn line, a scratch
// list) out of its frame's children, as the frame's bars and grips are.
void hide_from_screen_readers(QWidget* control);

}  // namespace savorin::skin
