#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

namespace vx::sales {

// One command of the counter: the item's name (also the right a user must
// hold), its caption, its shortcut and its tag (2: granted by a right).
struct ComandoDoPdv
{
    const char *nome;
    const char *caption;
    QKeySequence atalho;
    int tag = 2;
    bool desabilitado = false;   // shown but never enabled
    // Under "RELATÓRIOS": no right of its own, it is shown and enabled as
    // this item of the main menu is.
    const char *itemDoMenu = nullptr;
};

// The counter's popup menu: its shortcuts work anywhere on the counter and
// its names are the rights the accounts screen grants.
const QList<ComandoDoPdv> &ComandosDoPdv();

// Caption of the accounts screen's tab that lists these rights.
inline QString AbaDosDireitosDoPdv()
{
    return QStringLiteral("Cupom Fiscal Eletrônico - PDV");
}

} // namespace vx::sales
