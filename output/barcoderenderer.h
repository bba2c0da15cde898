#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

// Pictures of Code 128 barcodes for the product window's drawing board.
namespace varnok::output {

inline constexpr int kBarcodeBitmapHeight = 150;
inline constexpr int kBarcodeBarsWithText = 110;  // leaves room for the printed text under the bars

// The bars of a pattern text (module widths, bar first) on white: 150 high, modules × 3 + 20 wide,
// from x = 10, each module 3 pixel columns, bars black over rows 1 to barHeight.
QImage renderBars(const QString &pattern, int barHeight);

// The board's picture: the barcode of text (spaces left out) stretched over the whole board, with the text
// as given printed centred under the bars unless hideText is set or the text colour is white (then the bars
// run full height). A font size below 1 prints at 11. Empty when the text cannot be encoded (a Chinese
// character, a control character, nothing but spaces) or the board is empty.
QImage drawCode128(const QString &text, QSize board, QColor textColour = Qt::black, int fontSize = 14,
                   bool hideText = false);

}  // namespace varnok::output
