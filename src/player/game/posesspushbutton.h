#pragma once

class QPushButton;
class QVButton;

// Gives a push button a card button's caption and styles. In a running game
// (editing false) it also takes the button's enabling, and is hidden when
// the caption is empty or one blank, else shown as the button's Visible
// says; while editing the push button is enabled and keeps its visibility.
void PosessPushButton(const QVButton& button, QPushButton& push, bool editing);
