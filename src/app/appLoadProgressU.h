#pragma once

class QWidget;
class TWdDictionary;

/// Loads the lexicon named by the document's database file name on the load thread, while a modal
/// progress dialog over `parent` shows what the load is doing; its Cancel button cuts the load short.
/// Returns the load's result: false also when it was cancelled.
bool LoadWithProgress(QWidget* parent, TWdDictionary& dictionary);
