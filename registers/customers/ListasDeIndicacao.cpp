/*
 * Keeps customers' lists of suggested items in t_lispres, one row per item with the list's heading
 * repeated on each, and finds the items to put in them. Listas and Itens read those rows back as
 * headings and as items, while the two searches for new items differ only in the condition they
 * hand to buscar. Salvar adds rows inside one transaction. Marked items leave through
 * GravarSugestoes, which adds them to a text file per screen, and ImpressoDaLista lays out a list
 * already loaded, without touching the database.
 */
#include "registers/customers/ListasDeIndicacao.h"

#include "registers/customers/GravacaoDoCliente.h"

#include "core/db/Counters.h"
#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/report/DataSource.h"
#include "core/report/Fonte.h"
#include "core/report/Report.h"
#include "core/util/Celulas.h"
#include "core/util/Error.h"
#include "core/util/VendrixHome.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// The balance a list shows for an item (`i`): every stock place of every
// company together, as the sellers taking from the list see the stock.
const QString SaldoDoItem = u"COALESCE((SELECT SUM(s.saldo) FROM t_saldoit s WHERE s.cditem = i.cditem "
                            "AND s.empitem = i.cdemp), 0)"_s;

// Pads with zeros on the left but does not cut: 42 in 6 digits gives "000042", while 1234567 keeps
// its seven, so columns of fixed width hold only while the numbers fit.
QString numero(int n, int digitos)
{
    return u"%1"_s.arg(n, digitos, 10, QLatin1Char('0'));
}

} // namespace

// Returns the report with its data and bands in place but not yet built, which is left to the
// caller. Numbers become text here, so the bands only have to place and align them.
std::unique_ptr<report::Report> ImpressoDaLista(const ListaDeIndicacao &lista, const QList<ItemDaLista> &itens,
                                                const QDateTime &emissao)
{
    using report::BandKind;
    constexpr double Largura = 190; // A4 portrait within 10 mm margins
    auto dados = std::make_shared<report::TableDataSource>(
        QStringList{u"cditem"_s, u"cod_do_fab"_s, u"deitem"_s, u"mrcitem"_s, u"undven"_s, u"saldo"_s});
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // The cells follow the order of the field names above. The fixed Brazilian locale prints a
    // balance of 1234.5 as "1.234,50" whatever the machine's own settings.
    for (const ItemDaLista &i : itens)
        dados->addRow({numero(i.cditem, 6), i.cod_do_fab, i.deitem, i.mrcitem, i.undven, br.toString(i.saldo, 'f', 2)});

    auto r = std::make_unique<report::Report>(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    r->info().title = u"LISTA DE INDICAÇÃO"_s;
    r->setDataSource(dados);
    report::Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 29);
    cab.addLabel({0, 0, 130, 7}, u"LISTA DE INDICAÇÃO"_s).setFont(report::Arial(12, true));
    cab.addLabel({120, 1, 70, 5}, u"Emissão: "_s + emissao.toString(u"dd/MM/yyyy hh:mm"_s))
        .setFont(report::Arial(8))
        .setAlignment(Qt::AlignRight);
    cab.addLabel({120, 6, 70, 5}, [](const report::Context &c) { return u"Página# "_s + QString::number(c.page()); })
        .setFont(report::Arial(8))
        .setAlignment(Qt::AlignRight);
    cab.addLabel({0, 8, 60, 5}, u"Lista Nº: "_s + QString::number(lista.nrlista)).setFont(report::Arial(9, true));
    cab.addLabel({0, 13, 120, 5}, u"Favorecido: %1 - %2"_s.arg(lista.cdcli).arg(lista.decli)).setFont(report::Arial(9));
    cab.addLabel({0, 18, 100, 5}, u"Referente ao: "_s + lista.referencia).setFont(report::Arial(9));
    cab.addLabel({100, 18, 40, 5}, u"Ano: "_s + lista.ano).setFont(report::Arial(9));
    struct Coluna
    {
        double x, largura;
        const char *titulo, *campo;
        bool direita;
    };
    // One table places both the titles and the cells, so they stay aligned when a column moves.
    // Each `campo` must be a field name of `dados`, and the last column ends at 169 + 21 = 190,
    // which is Largura.
    static const Coluna colunas[] = {{0, 16, "Código", "cditem", false},      {17, 28, "Cód. Fab.", "cod_do_fab", false},
                                     {46, 78, "Descrição", "deitem", false},  {125, 30, "Marca", "mrcitem", false},
                                     {156, 12, "Un", "undven", false},        {169, 21, "Saldo", "saldo", true}};
    report::Band &detalhe = r->addBand(BandKind::Detail, u"detalhe"_s, 5);
    for (const Coluna &c : colunas) {
        const Qt::Alignment a = c.direita ? Qt::AlignRight : Qt::AlignLeft;
        cab.addLabel({c.x, 24, c.largura, 5}, QString::fromUtf8(c.titulo)).setFont(report::Arial(8, true)).setAlignment(a);
        detalhe.addLabel({c.x, 0, c.largura, 5}, report::field(QString::fromLatin1(c.campo)))
            .setFont(report::Arial(8))
            .setAlignment(a);
    }
    cab.addLine({0, 28.5}, {Largura, 28.5});
    report::Band &resumo = r->addBand(BandKind::Summary, u"resumo"_s, 8);
    resumo.addLine({0, 0.5}, {Largura, 0.5});
    resumo.addLabel({0, 1.5, 60, 5}, u"Itens: "_s + QString::number(itens.size())).setFont(report::Arial(8, true));
    report::Band &rodape = r->addBand(BandKind::PageFooter, u"rodape"_s, 7);
    rodape.addLine({0, 0.5}, {Largura, 0.5});
    rodape.addLabel({0, 1.5, 80, 5}, u"Sistema Vendrix"_s).setFont(report::Arial(8));
    return r;
}

// A customer registered in both companies is taken from the first, `cdemp`. The company returned
// tells which of the two matched; a list needs it as its empcli, because Listas finds the
// customer's name by code and company together.
std::optional<FavorecidoDaLista> ListasDeIndicacao::Favorecido(int cdcli, int cdemp, int matriz)
{
    for (int empresa : {cdemp, matriz}) {
        QSqlQuery q = m_session.exec(u"SELECT decli, cdemp FROM t_cli WHERE cdcli = ? AND cdemp = ?"_s, {cdcli, empresa});
        if (q.next()) {
            FavorecidoDaLista f{TextoDaCelula(q.value(0)), q.value(1).toInt()};
            q.finish();
            return f;
        }
    }
    return std::nullopt;
}

// DISTINCT folds the item rows of a list into one line, as long as they carry the same heading.
// The inner join with t_itens leaves out a list when none of its items is registered; the left
// join with t_cli keeps a list whose customer is not found, without a name.
QList<ListaDeIndicacao> ListasDeIndicacao::Listas(const FiltroDasListas &f)
{
    // The constant condition lets each filter add its own AND. Values must be appended in the
    // order of their placeholders.
    QString sql = u"SELECT DISTINCT l.nrlista, l.cdemp, l.cdcli, c.decli, l.referencia, l.ano, l.empcli FROM t_lispres l "
                  "JOIN t_itens i ON i.cditem = l.cditem AND i.cdemp = l.empitem "
                  "LEFT JOIN t_cli c ON c.cdcli = l.cdcli AND c.cdemp = l.empcli WHERE 1 = 1"_s;
    QVariantList v;
    if (f.cdcli > 0) {
        sql += u" AND l.cdcli = ?"_s;
        v << f.cdcli;
    }
    if (!f.ano.trimmed().isEmpty()) {
        sql += u" AND l.ano = ?"_s;
        v << f.ano.trimmed();
    }
    if (!f.referencia.trimmed().isEmpty()) {
        sql += u" AND "_s + m_session.dialect().ciLike(u"l.referencia"_s, u"?"_s) + u" ESCAPE '\\'"_s;
        v << LikeContendo(f.referencia);
    }
    sql += u" ORDER BY l.nrlista, l.cdemp"_s;
    QSqlQuery q = m_session.exec(sql, v);
    QList<ListaDeIndicacao> l;
    while (q.next())
        l << ListaDeIndicacao{q.value(0).toInt(),        q.value(1).toInt(),        q.value(2).toInt(),
                              TextoDaCelula(q.value(3)), TextoDaCelula(q.value(4)), TextoDaCelula(q.value(5)),
                              q.value(6).toInt()};
    q.finish();
    return l;
}

// A row whose item has become inactive stays in t_lispres but is not returned, as ativosn is part
// of the inner join. The group comes by a left join, so an item without one is still listed, until
// a group name is asked for, which a null name cannot match.
QList<ItemDaLista> ListasDeIndicacao::Itens(int nrlista, int cdemp, const EmpresaDaLista &empresa,
                                            const QString &grupoOuMarca, bool porGrupo)
{
    QString sql = u"SELECT l.nrlista, l.cdemp, l.cditem, l.empitem, i.cod_do_fab, i.deitem, i.mrcitem, i.undven, "_s
                  + SaldoDoItem + u" FROM t_lispres l "
                  "JOIN t_itens i ON i.cditem = l.cditem AND i.cdemp = l.empitem AND i.ativosn = 'S' "
                  "LEFT JOIN t_gritens g ON g.cdgru = i.cdgruit "
                  "WHERE l.nrlista = ? AND l.cdemp = ?"_s;
    QVariantList v{nrlista, cdemp};
    if (!grupoOuMarca.trimmed().isEmpty()) {
        // Names compared whatever their case, as the typed text may not be
        // in the case they were stored in.
        sql += u" AND "_s + m_session.dialect().ciLike(porGrupo ? u"g.degru"_s : u"i.mrcitem"_s, u"?"_s)
               + u" ESCAPE '\\'"_s;
        // No % is put around the text, so it is compared with the whole name, not with a part of
        // it.
        v << EscaparLike(grupoOuMarca.trimmed());
    }
    sql += u" ORDER BY l.autocod"_s;
    QSqlQuery q = m_session.exec(sql, v);
    QList<ItemDaLista> l;
    while (q.next())
        l << ItemDaLista{q.value(0).toInt(),    q.value(1).toInt(),    q.value(2).toInt(),      q.value(3).toInt(),
                         TextoDaCelula(q.value(4)),     TextoDaCelula(q.value(5)),     TextoDaCelula(q.value(6)),       TextoDaCelula(q.value(7)),
                         q.value(8).toDouble(), false};
    q.finish();
    return l;
}

// The single arg call fills all three %1 with the same column. A column name cannot be bound as a
// value, so it is chosen from two fixed texts, while the list's number and company are bound.
QStringList ListasDeIndicacao::GruposOuMarcas(int nrlista, int cdemp, bool porGrupo)
{
    QSqlQuery q = m_session.exec(u"SELECT DISTINCT %1 FROM t_lispres l JOIN t_itens i ON i.cditem = l.cditem AND "
                                 "i.cdemp = l.empitem LEFT JOIN t_gritens g ON g.cdgru = i.cdgruit "
                                 "WHERE l.nrlista = ? AND l.cdemp = ? AND %1 IS NOT NULL ORDER BY %1"_s.arg(
                                     porGrupo ? u"g.degru"_s : u"i.mrcitem"_s),
                                 {nrlista, cdemp});
    QStringList l;
    while (q.next())
        l << TextoDaCelula(q.value(0));
    q.finish();
    // IS NOT NULL still lets blank names through; a null QString equals an empty one, so this
    // removes them.
    l.removeAll(QString());
    return l;
}

// Shared by both item searches. `condicao` goes into the SQL as it is, so it must hold only fixed
// text over the alias `i` with placeholders, and whatever the user typed belongs in `valores`. The
// items come back with nrlista and cdemp at 0 and unmarked, since they belong to no list yet.
QList<ItemDaLista> ListasDeIndicacao::buscar(const QString &condicao, const QVariantList &valores,
                                             const EmpresaDaLista &empresa)
{
    QString sql = u"SELECT i.cditem, i.cdemp, i.cod_do_fab, i.deitem, i.mrcitem, i.undven, "_s + SaldoDoItem
                  + u" FROM t_itens i "_s;
    QVariantList v;
    // Outside the head office's city only the items with a price for the
    // logged company's city are sold there.
    if (empresa.ibgeMatriz != empresa.ibgeLogada) {
        sql += u"JOIN t_custocid c ON c.cditem = i.cditem AND c.empitem = i.cdemp AND c.codibge = ? "_s;
        v << empresa.ibgeLogada;
    }
    // The brackets around the condition matter: both callers pass an OR, and without them its
    // second half would escape the tests for active items and for the company.
    sql += u"WHERE i.ativosn = 'S' AND i.cdemp = ? AND ("_s + condicao + u") ORDER BY i.deitem, i.cditem"_s;
    // The order follows the placeholders: the city of the join, if there is one, then the company,
    // then the condition's own values, appended one by one.
    v << empresa.cdemp << valores;
    QSqlQuery q = m_session.exec(sql, v);
    QList<ItemDaLista> l;
    while (q.next()) {
        ItemDaLista it;
        it.cditem = q.value(0).toInt();
        it.empitem = q.value(1).toInt();
        it.cod_do_fab = TextoDaCelula(q.value(2));
        it.deitem = TextoDaCelula(q.value(3));
        it.mrcitem = TextoDaCelula(q.value(4));
        it.undven = TextoDaCelula(q.value(5));
        it.saldo = q.value(6).toDouble();
        l << it;
    }
    q.finish();
    return l;
}

// "15" finds item 15 and the manufacturer codes containing "15". "A15" is no number, so -1 is
// bound for the item code and the match is left to the manufacturer code. A blank code returns
// nothing without a query, as its pattern would otherwise be "%%" and match every code.
QList<ItemDaLista> ListasDeIndicacao::BuscarPorCodigo(const QString &codigo, const EmpresaDaLista &empresa)
{
    const QString c = codigo.trimmed();
    if (c.isEmpty())
        return {};
    bool numero = false;
    const int n = c.toInt(&numero);
    return buscar(u"i.cditem = ? OR i.cod_do_fab LIKE ? ESCAPE '\\'"_s, {numero ? n : -1, u"%"_s + EscaparLike(c) + u"%"_s},
                  empresa);
}

QList<ItemDaLista> ListasDeIndicacao::BuscarPorDescricao(const QString &texto, const EmpresaDaLista &empresa)
{
    // A description of blanks alone names nothing.
    if (texto.trimmed().isEmpty())
        return {};
    const QString t = EscaparLike(texto);
    // The leading blank is looked for in the text as typed, so a caller must not trim it away.
    // "ABC" becomes "ABC%" and matches only at the start of the description; with a blank in
    // front, the pattern opens with % too.
    const QString padrao = texto.startsWith(u' ') ? u"%"_s + t + u"%"_s : t + u"%"_s;
    return buscar(m_session.dialect().ciLike(u"i.deitem"_s, u"?"_s) + u" ESCAPE '\\' OR i.cod_do_fab LIKE ? ESCAPE '\\'"_s,
                  {padrao, LikeContendo(texto)}, empresa);
}

// The same code in another company is another item, so both numbers are compared; the list an item
// came from plays no part.
bool ListasDeIndicacao::PodeAdicionar(const QList<ItemDaLista> &itens, const ItemDaLista &item)
{
    return std::none_of(itens.cbegin(), itens.cend(), [&](const ItemDaLista &i) {
        return i.cditem == item.cditem && i.empitem == item.empitem;
    });
}

// The checks come first, so a refusal neither opens a transaction nor uses up a list number.
// Existing rows are neither changed nor deleted: an item left out of `itens` stays in the list,
// and rows already stored keep their reference and year. Texts are stored trimmed, which Listas
// relies on when it compares the trimmed year for equality.
int ListasDeIndicacao::Salvar(int nrlista, int cdcli, int empcli, const QString &referencia, const QString &ano,
                              const QList<ItemDaLista> &itens, int cdemp, const QString &usuario, QDate hoje)
{
    if (cdcli <= 0)
        throw RecusaDoCliente(u"Você não pode salvar uma lista de indicações sem o favorecido!!!"_s, u"Edit1"_s);
    if (referencia.trimmed().isEmpty())
        throw RecusaDoCliente(u"Você não pode salvar uma lista de indicações sem a referência!!!"_s, u"edReferente"_s);
    if (ano.trimmed().isEmpty())
        throw RecusaDoCliente(u"Defina o ano de sua lista de indicações para facilitar a consulta!!!"_s, QString());
    if (itens.isEmpty())
        throw RecusaDoCliente(u"Sua lista não contém itens!!!"_s, u"edDescricao"_s);
    Transaction tx(m_session);
    if (nrlista <= 0)
        nrlista = int(Counters::next(m_session, u"t_lispres.nrlista"_s, u"SELECT MAX(nrlista) FROM t_lispres"_s));
    for (const ItemDaLista &i : itens) {
        const int empitem = i.empitem > 0 ? i.empitem : 1;
        // A valid result means the list already holds the item. The query also sees rows inserted
        // earlier in this loop, so an item given twice is stored once. An item without a company
        // is both looked up and stored under company 1.
        if (m_session.scalar(u"SELECT 1 FROM t_lispres WHERE nrlista = ? AND cditem = ? AND empitem = ?"_s,
                             {nrlista, i.cditem, empitem})
                .isValid())
            continue;
        m_session.command(u"INSERT INTO t_lispres (nrlista, cdemp, cdcli, validade, cditem, empitem, referencia, empcli, "
                          "ano, usuario, data) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                          {nrlista, cdemp, cdcli, procedures::sql::bindDate(hoje), i.cditem, empitem, referencia.trimmed(),
                           empcli, ano.trimmed(), usuario.trimmed(), procedures::sql::bindDate(hoje)});
    }
    tx.commit();
    return nrlista;
}

// Item 1234 without a company, from list 56 of company 2, gives "00001234 001 0001,0000 000056
// 002". An item fresh from a search carries no list, so its last two fields are zeros.
QString ListasDeIndicacao::LinhaDeSugestao(const ItemDaLista &item)
{
    return numero(item.cditem, 8) + u' ' + numero(item.empitem > 0 ? item.empitem : 1, 3) + u' ' + u"0001,0000"_s + u' '
           + numero(item.nrlista, 6) + u' ' + numero(item.cdemp, 3);
}

// Screen 7 gets "VendSug007.sys", so each screen number has a file of its own.
QString ListasDeIndicacao::ArquivoDeSugestoes(int tela)
{
    return VendrixHome::file(u"VendSug"_s + numero(tela, 3) + u".sys"_s);
}

// Marked items are added after the lines already there without comparing them, so a second call
// with the same marks writes them again. With nothing marked the file is still rewritten, or
// created empty. Both reading and writing failures throw Error with the path and the cause.
QString ListasDeIndicacao::GravarSugestoes(int tela, const QList<ItemDaLista> &itens)
{
    const QString caminho = ArquivoDeSugestoes(tela);
    QByteArray conteudo;
    QFile atual(caminho);
    if (atual.exists()) {
        if (!atual.open(QIODevice::ReadOnly))
            throw Error(u"Não foi possível ler %1: %2"_s.arg(caminho, atual.errorString()));
        // Lines are split at LF and stripped of their CR before CR LF is put back, so either
        // ending is accepted, a last line without one is kept, and empty lines disappear.
        for (QByteArray linha : atual.readAll().split('\n')) {
            if (linha.endsWith('\r'))
                linha.chop(1);
            if (!linha.isEmpty())
                conteudo += linha + "\r\n";
        }
    }
    for (const ItemDaLista &i : itens)
        if (i.marcado)
            conteudo += LinhaDeSugestao(i).toLatin1() + "\r\n";
    // QSaveFile replaces the old file only at commit, so a failed write leaves the earlier lines
    // as they were. The old content has to be read beforehand, because the new file holds only
    // what is written here.
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit())
        throw Error(u"Não foi possível gravar %1: %2"_s.arg(caminho, f.errorString()));
    return caminho;
}

} // namespace vx::registers
