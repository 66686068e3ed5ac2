#pragma once

#include <QStringView>

#include <cstddef>

// Names in profiles and the registry are matched without regard to case:
// their code points folded to one case (simple case folding) compare equal.
// These two agree: names that are the same have the same hash.
namespace tavimo::FoldedName {

bool same(QStringView a, QStringView b);

// Qt's seeded string hash of the folded name: a file cannot choose names
// that all fall into one slot of a table. `salt` makes further hashes of
// the same name.
std::size_t hash(QStringView name, std::size_t salt = 0);

} // namespace tavimo::FoldedName
