#pragma once

#include <QString>

#include <optional>

namespace vx::stock {

// What the item-text dialog writes back into the current item row of its
// caller when it closes, by its Tag: 1 and 2 the movement and transfer rows'
// obsit; 3, 6 and 7 the observation in two parts of up to 200 characters
// (obs, obs2); 4 and 5 the serial-number column. A field left empty is not
// touched; `avancar` asks the caller to move to its next row (which posts
// the edited one).
struct CamposDoTexto
{
    std::optional<QString> obsit, obs, obs2, numserie;
    bool avancar = false;
};

// Tag 0 or any other value writes nothing. `descricao` is the row's item
// description (deitem_iv), which Tags 6 and 7 compare with: the proposed
// description left as it was clears the observation instead.
CamposDoTexto EscritaDoTexto(int tag, const QString &texto, const QString &descricao = {});

} // namespace vx::stock
