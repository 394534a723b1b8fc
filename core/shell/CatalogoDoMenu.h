#pragma once

#include "core/util/Setting.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace vx {
class Session;
}

namespace vx::shell {

// How a menu item opens its screen.
enum class ModoDeAbertura {
    Nenhum,      // no action (a submenu, a rights item, an item without behaviour)
    Modal,       // created and shown modally; the screen frees itself
    ModalLivre,  // created, shown modally and freed when it closes
    Janela,      // an ordinary window; the handler returns at once
    Aba,         // an inner tab of the page "forms", one per caption
    Especial,    // a handler of the main form decides
};

// One item of the main menu. The name is the key under which a right is
// stored; the tag says how the login treats it (1 always shown, 2 by right,
// 0 outside the rights catalogue, -1 the hidden rights menu); the hint is
// the item's group code.
struct ItemDoMenu
{
    QString pai;       // empty for a top-level menu
    QString nome;
    QString caption;
    int tag = 2;
    QString hint;
    QString tela;      // the screen class it opens, empty when none
    ModoDeAbertura modo = ModoDeAbertura::Nenhum;
    QString aba;       // the tab caption for ModoDeAbertura::Aba
    bool ocultoNoProjeto = false;

    bool topo() const { return pai.isEmpty(); }
};

// The main menu, in menu order: the one source of the menu bar, the rights
// tabs of the user accounts screen, the first-run rights and the database
// catalogue of menu items.
const QList<ItemDoMenu> &CatalogoDoMenu();
// By name, ignoring case; null when there is none.
const ItemDoMenu *ItemDoMenuPorNome(QStringView nome);
// The right some screens name by the caption the accounts screen shows for
// it rather than by its name: the entry of tag 2 whose caption, without "&"
// and surrounding blanks, is `caption` ignoring case. Null when no entry has
// it, or when more than one does (the caption then names no single right).
const ItemDoMenu *DireitoPelaLegenda(QStringView caption);
// The direct entries of a menu, in order.
QList<const ItemDoMenu *> FilhosDoMenu(QStringView pai);
// The entries made disabled: an administrator, who sees each item of tag 0
// as it was made, cannot use them ("Recebimento no Caixa", "Emissão de
// Carteiras"); a user holding the right still can.
bool DesabilitadoNoProjeto(const ItemDoMenu &item);
// The entries whose right opens a screen class, however the screen is
// reached: those that name it and those whose handler opens it (the
// customer register of "Clientes", the counter, the order screens, the
// tool bar's own windows). Empty for a screen that only serves other
// screens' steps.
QList<const ItemDoMenu *> DonosDaTela(QStringView classe);

// Writes the catalogue of menu items of the program's module ("Vyq") to
// t_menusys: the items with tag 0 that are not separators, name and hint in
// lower case. The module's earlier rows go first, in the same transaction,
// so running it again leaves the same rows.
void RegistrarCatalogoDoMenu(Session &session);

// A button of the tool bar: its name, tooltip and the menu item whose
// action it runs (empty: a handler of its own).
struct BotaoDaBarra
{
    QString nome;
    QString dica;
    QString item;
    // A screen the button opens as a window of its own when no menu item
    // stands for it.
    QString tela = {};
    // For a company that works with material collection: the item whose
    // visibility shows the button as well, and whose right runs the
    // button's item towards the collection's screen.
    QString itemDaColeta = {};
    // The tab page of the main form in which the button opens its item's
    // screen, where the menu entry opens it as a window of its own.
    QString aba = {};
};
// The 23 buttons in order; the first row ends after "Consultar Pedidos".
const QList<BotaoDaBarra> &BotoesDaBarra();
const BotaoDaBarra *BotaoDaBarraPorNome(QStringView nome);

// The face of a tool button: its tooltip (the bar shows it as the button's
// text) and the index of its picture in the bar's image list.
struct FaceDoBotao
{
    QString dica;
    int imagem = -1;
};
// The buttons whose face the login sets by a collection item: `coleta`
// while `item` is visible, `comum` otherwise.
struct FacesDoBotao
{
    QString botao;
    QString item;
    FaceDoBotao coleta;
    FaceDoBotao comum;
};
const QList<FacesDoBotao> &FacesDaColeta();

// The one company that sees "Contratos Ativos do Mês": its CNPJ in this
// setting of the installation. With the setting empty (or not 14 digits)
// no company sees it.
const Setting &CnpjDosContratosAtivos();
bool MostraContratosAtivos(const QString &cnpjDaEmpresa);

// The item goods receipt opens from for who holds only the pre-receipt
// right: the login shows it checked, and the screen opens in its
// pre-receipt mode.
inline constexpr QStringView ItemDoRecebimento = u"N5";
inline constexpr QStringView DireitoDoPreRecebimento = u"EstoquePreRecebimentoMateriais1";

} // namespace vx::shell
