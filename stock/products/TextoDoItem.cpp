/*
 * Turns item text into the fields to write back, picked by tag, without touching database or
 * widgets. An unset optional leaves its column alone, while one holding an empty string clears it.
 */
#include "stock/products/TextoDoItem.h"

namespace vx::stock {

namespace {

constexpr int Parte = 200;

} // namespace

CamposDoTexto EscritaDoTexto(int tag, const QString &texto, const QString &descricao)
{
    CamposDoTexto c;
    const QString aparado = texto.trimmed();
    switch (tag) {
    case 1:
    case 2: c.obsit = texto; break;
    case 3:
        c.obs = aparado.left(Parte).toUpper();
        // Two hundred characters or more: the rest after a blank; a text of
        // exactly 200 so leaves a single blank.
        c.obs2 = aparado.size() >= Parte ? QStringLiteral(" ") + aparado.mid(Parte, 2 * Parte).toUpper() : QString();
        c.avancar = true;
        break;
    case 4: c.numserie = texto.toUpper(); break;
    case 5: c.numserie = aparado.toUpper(); break;
    case 6:
    case 7:
        if (aparado.left(Parte) == descricao.trimmed()) {
            // Only obs is set here: obs2 stays unset and avancar false, so the caller is not asked
            // to move on.
            c.obs = QString();
            break;
        }
        // The cut precedes the trim here, so leading blanks use up part of the 200.
        c.obs = texto.left(Parte).trimmed().toUpper();
        c.obs2 = aparado.size() >= Parte ? QStringLiteral(" ") + texto.mid(Parte, 2 * Parte).trimmed().toUpper()
                                         : QString();
        c.avancar = true;
        break;
    default: break;
    }
    return c;
}

} // namespace vx::stock
