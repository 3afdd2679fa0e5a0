#pragma once
// The application state behind platform/App.h (quit request, busy indicator, opened
// addresses, listener pause) starts afresh with every engine, so tests do not inherit it.
void resetAppState();
