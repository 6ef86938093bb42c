#pragma once
// One drawer per kind of page object, each drawing the object into the page bitmap of the
// context. The text, picture, HTML box and table drawers are also called directly after
// in-place editing. They need Qt Gui only, so the command line draws pages with them too.
#include "builder/drawing/DrawContext.h"

#include <QRect>
#include <QString>

namespace brevora {

struct PageObjectBase;
struct GraphicTextBox;
struct PictureBox;
struct FormButton;
struct FormCheckBox;
struct TableBox;
struct FormTextField;
struct FormTextArea;
struct FormList;
struct Guide;
struct MediaBox;
struct HotSpot;
struct LineBox;
struct HtmlTextBox;

// A text box published as a picture is drawn as that picture, one published as HTML text
// as the browser lays the text out.
void drawTextBox(DrawContext& ctx, GraphicTextBox& o);
void drawPictureBox(DrawContext& ctx, PictureBox& o);
void drawButton(DrawContext& ctx, FormButton& o);
void drawCheckOption(DrawContext& ctx, FormCheckBox& o);
void drawTable(DrawContext& ctx, TableBox& o);
void drawTextField(DrawContext& ctx, FormTextField& o);
void drawTextArea(DrawContext& ctx, FormTextArea& o);
void drawSelectList(DrawContext& ctx, FormList& o);
void drawGuide(DrawContext& ctx, Guide& o);
void drawMediaBox(DrawContext& ctx, MediaBox& o);
void drawImageMap(DrawContext& ctx, HotSpot& o);
void drawLine(DrawContext& ctx, LineBox& o);
void drawHTMLBox(DrawContext& ctx, HtmlTextBox& o);

// Calls the drawer of the object's kind; false for a kind without a drawer.
bool drawObject(DrawContext& ctx, PageObjectBase& o);

// The label of a media box: the caption of its type, ": " and the file name without folder.
QString mediaLabel(const MediaBox& o);

// The caption of a media type ("QuickTime" for 5), empty for an unknown type.
const char* mediaTypeCaption(int mediaType);

// The box rectangle (L, T, R, B) of an object as a QRect.
QRect objectRect(const PageObjectBase& o);
// The box with its selection marks (handles and outline), which reach 4 pixels beyond it.
QRect markedArea(const PageObjectBase& o);

struct TableCell;
// A table cell's text (published as HTML text in the cell) in r, in the cell's vertical
// alignment.
void drawCellText(DrawContext& ctx, const TableCell& cell, const QRect& r);
// A table cell's rectangle on the page (its box relative to the table), where its marks
// go, and the rectangle its picture is drawn in: inside the cell's frame by the padding.
QRect cellRect(const TableBox& table, const TableCell& cell);
QRect cellPictureRect(const TableBox& table, const TableCell& cell);

// The dotted outline of the box, only while guides show.
void drawBoxOutline(DrawContext& ctx, const PageObjectBase& o);

} // namespace brevora
