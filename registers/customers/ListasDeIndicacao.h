#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>

namespace vx {
class Session;
}

namespace vx::report {
class Report;
}

namespace vx::registers {

// One list as the search shows it.
struct ListaDeIndicacao
{
    int nrlista = 0, cdemp = 0, cdcli = 0;
    QString decli, referencia, ano;
    int empcli = 0; // the beneficiary's company
};

// One item of a list (or one being entered).
struct ItemDaLista
{
    int nrlista = 0, cdemp = 0, cditem = 0, empitem = 0;
    QString cod_do_fab, deitem, mrcitem, undven;
    double saldo = 0;
    bool marcado = false; // "*" in mode 2
};

struct FavorecidoDaLista
{
    QString decli;
    int cdemp = 0;
};

struct FiltroDasListas
{
    int cdcli = 0; // 0: any
    QString ano, referencia;
};

// Where the item search comes from.
struct EmpresaDaLista
{
    int cdemp = 0;       // the company box
    int ibgeMatriz = 0, ibgeLogada = 0; // the cities of the head office and of the logged company
};

// "LISTA DE INDICAÇÃO": one list with its favoured customer, occasion and
// year, and its items (code, manufacturer's code, description, brand, unit
// and stock balance), A4 portrait.
std::unique_ptr<report::Report> ImpressoDaLista(const ListaDeIndicacao &lista, const QList<ItemDaLista> &itens,
                                                const QDateTime &emissao);

class ListasDeIndicacao
{
public:
    explicit ListasDeIndicacao(Session &session) : m_session(session) {}

    // The customer in the company box's company, else in the head office.
    std::optional<FavorecidoDaLista> Favorecido(int cdcli, int cdemp, int matriz);
    QList<ListaDeIndicacao> Listas(const FiltroDasListas &filtro);
    // The active items of a list with their stock balance (every company's
    // stock places together); with a group or brand text only those of a
    // group (porGrupo) or brand LIKE it.
    QList<ItemDaLista> Itens(int nrlista, int cdemp, const EmpresaDaLista &empresa, const QString &grupoOuMarca = {},
                             bool porGrupo = true);
    // The groups or brands of a list's items, for the group/brand box.
    QStringList GruposOuMarcas(int nrlista, int cdemp, bool porGrupo);

    // Active items of the company box's company: by code (the code, or a
    // manufacturer code containing it), or by description (beginning with
    // the text, or containing it when it begins with a blank) or
    // manufacturer code containing it. Only items with a city price when
    // the logged company's city is not the head office's.
    QList<ItemDaLista> BuscarPorCodigo(const QString &codigo, const EmpresaDaLista &empresa);
    QList<ItemDaLista> BuscarPorDescricao(const QString &texto, const EmpresaDaLista &empresa);

    // Refused (RecusaDoCliente naming the box to go back to) without the
    // beneficiary, the occasion, the year or items. The rows of `itens` in
    // one transaction: a new list (nrlista 0) takes
    // the next number of the counters table; an existing one gets only the
    // items it does not hold yet. Returns the list's number.
    int Salvar(int nrlista, int cdcli, int empcli, const QString &referencia, const QString &ano,
               const QList<ItemDaLista> &itens, int cdemp, const QString &usuario, QDate hoje);

    // False when the item is already among `itens` (same item and company).
    static bool PodeAdicionar(const QList<ItemDaLista> &itens, const ItemDaLista &item);

    // One suggestion line for the sales-order screen: item 8 digits, its
    // company 3, the quantity 1 as "0001,0000", the list 6 and its company 3,
    // separated by blanks.
    static QString LinhaDeSugestao(const ItemDaLista &item);
    // "VendSug" + the screen's number in three digits + ".sys" in the Vendrix
    // home: the lines already there, then the marked items, written whole
    // through a temporary file (CR LF lines). Returns the file's path.
    static QString GravarSugestoes(int tela, const QList<ItemDaLista> &itens);
    static QString ArquivoDeSugestoes(int tela);

private:
    QList<ItemDaLista> buscar(const QString &condicao, const QVariantList &valores, const EmpresaDaLista &empresa);
    Session &m_session;
};

} // namespace vx::registers
