/*
 * Keeps the single installed window pointer without owning it; install() swaps in a new one and
 * returns the old.
 */
#include "widgets/progress_bar/AboutWindow.h"

#include <utility>

namespace tavimo {
namespace {

AboutWindow* current = nullptr;

} // namespace

AboutWindow* AboutWindow::install(AboutWindow* window) { return std::exchange(current, window); }

AboutWindow* AboutWindow::installed() { return current; }

} // namespace tavimo
