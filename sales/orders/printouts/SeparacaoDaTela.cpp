/*
 * Turns an order into the warehouse papers printed from the screen: separations, requisitions to
 * other locations and immediate-delivery slips. LerOrdemDaTela loads the order's heading, one of
 * the two Papeis functions walks the order's locations, and lerItens picks the goods for each
 * paper through a Selecao. Each paper carries its printer, its lines and the warning to show if it
 * fails. EscreverPapeisDaTela then encodes and sends them one by one, so building papers prints
 * nothing by itself.
 */
#include "sales/orders/printouts/SeparacaoDaTela.h"

#include "core/db/Session.h"
#include "core/shell/ImpressaoDeTexto.h"
#include "core/util/Error.h"
#include "sales/orders/printouts/PedidoGravado.h"
#include "sales/orders/printouts/TextoDasImpressoes.h"

#include <QStringEncoder>

#include <optional>

namespace vx::sales::impressos {

using namespace Qt::StringLiterals;

namespace {

// The delivery address and phones the papers print.
struct Endereco
{
    // The order of these fields matters: both places that fill an address do so by position.
    QString rua, bairro, cidade, estado, complemento, referencia, fone, celular;
};

struct Item
{
    // The company code of the stock location, which may differ from the selling company.
    int local = 0;
    qint64 cditem = 0;
    QString descricao, marca, unidade, endereco, serie;
    Currency qtde, preco;
    bool entregue = false; // handed over at once
};

// Which goods a selection takes; see the statements below.
enum class Selecao { Separacao, SeparacaoRemota, Requisicao, Imediatos, RequisicaoDaImediata };

// Heading A goes with the 136 rule and the other headings with the 138 one; the rule printed above
// a paper's footer must be the one its heading ended with.
const QString Tracos136 = QString(136, u'-');
const QString Tracos138 = QString(138, u'-');
const QString Inicio = SI + u"EMP ITEM        QTDE UND DESCRICAO"_s;

// Column titles of the separations, local or remote. The tabs depend on the printer's tab stops,
// so the titles' positions cannot be counted from the text alone.
QStringList cabecalhoA()
{
    return {Inicio + TAB.repeated(3) + u"   "_s + TAB.repeated(2) + u"    "_s + TAB + u"      PRECO      FABRICANTE "_s + TAB
                + u"    LOCAL DE ESTOQUE"_s,
            SI + u"COD. FABRICANTE"_s, Tracos136};
}
// Column titles of the requisitions that PapeisDaSeparacaoDaTela prints for other locations.
QStringList cabecalhoB()
{
    return {Inicio + TAB.repeated(5) + QString(13, u' ') + u"PRECO         FABRICANTE "_s + TAB + u"    LOCAL EST"_s,
            Tracos138};
}
// Column titles of the immediate-delivery slip, which the customer signs.
QStringList cabecalhoC()
{
    return {Inicio + TAB.repeated(5) + QString(14, u' ') + u"PRECO         FABRICANTE "_s + TAB
                + u"    LOCAL DE ESTOQUE"_s,
            SI + u"COD. FABRICANTE"_s, Tracos138};
}
// Column titles of the requisitions that PapeisDaEntregaImediata prints for other locations.
QStringList cabecalhoD()
{
    return {Inicio + TAB.repeated(5) + QString(13, u' ') + u"PRECO"_s + TAB + u"       FABRICANTE "_s + TAB + u"    LOCAL EST"_s,
            Tracos138};
}

QString numero(const OrdemDaTela &o) { return zeros(o.pedido, 6); }

// The nine blanks equal the length of "CLIENTE :", so the address rows start under the customer's
// name. The commas print even when a part of the address is empty.
QStringList blocoDoCliente(const OrdemDaTela &o, const Endereco &e)
{
    return {DC2 + SI + u"CLIENTE :"_s + esq(o.nomeDoCliente, 61) + u" COD."_s + QString::number(o.cdcli),
            QString(9, u' ') + e.rua + u", "_s + e.bairro,
            QString(9, u' ') + e.cidade + u", "_s + e.estado + u" FONE: "_s + e.fone + u", "_s + e.celular};
}

// With each value inside its width the row takes 133 columns, which fits under both rules.
// Description and brand are cut one short of their columns, leaving a blank before the next value.
QString linhaDoItem(const Item &i)
{
    return zeros(i.local, 3) + u' ' + esq(QString::number(i.cditem), 7) + u' ' + dir(qtd2(i.qtde), 8) + u' '
           + dir(i.unidade, 3) + u' ' + esq(i.descricao.left(60), 61) + u' ' + esq(qtd2(i.preco), 8) + u' '
           + esq(i.marca.left(17), 18) + u' ' + esq(i.endereco, 18);
}

// The item's complement from its serial-number column: "-" stands for none
// when the column holds complements.
std::optional<QString> complemento(const AmbienteDeImpressao &a, const QString &serie)
{
    // The setting reverses what is skipped: with itemComplemento() on, "-" is skipped but an empty
    // text is returned and prints a row of blanks; with it off, an empty text is skipped and "-"
    // prints.
    const QString t = serie.trimmed();
    if (a.itemComplemento() ? t == u"-" : t.isEmpty())
        return std::nullopt;
    return t;
}

// Appends each item with its optional rows below. `italico` affects the complement alone;
// `entregueEmItalico` has no effect unless `marcarEntregue` is set.
void itens(QStringList &l, const AmbienteDeImpressao &a, const QList<Item> &lista, bool italico, bool marcarEntregue,
           bool entregueEmItalico)
{
    for (const Item &i : lista) {
        l << linhaDoItem(i);
        // ESC 4 and ESC 5 switch italics on and off; closing them on the same row keeps the next
        // item upright.
        if (const auto c = complemento(a, i.serie))
            l << (italico ? ESC + u'4' + QString(23, u' ') + *c + ESC + u'5' : QString(23, u' ') + *c);
        if (marcarEntregue && i.entregue)
            l << (entregueEmItalico ? ESC + u'4' + QString(27, u' ') + u"MERCADORIA JA ENTREGUE"_s + ESC + u'5'
                                    : QString(27, u' ') + u"MERCADORIA JA ENTREGUE"_s);
    }
}

// ITENS counts the rows of the list, not the quantities: three lines of ten pieces each print 3.
QString rodape(const QList<Item> &lista, const QString &data, const OrdemDaTela &o)
{
    return u"ITENS: "_s + QString::number(lista.size()) + u"         DATA: "_s + data + u"          TERMINAL: "_s
           + o.computador;
}

// The columns every selection reads, from the requisition line `R` (or
// none), the order line `I`, the stock row `S` and the product `P`.
QString colunas(const QString &qtde)
{
    // The quantity is the one column that varies between selections. The aliases give every
    // statement the same names, so a single loop in lerItens can read them all.
    return u"SELECT I.CDEMP_IV AS LOCAL, I.CDITEM_IV AS CDITEM, I.DEITEM_IV AS DEITEM, "_s + qtde
           + u" AS QTDE, I.MARCA_IV, I.PRECPRA_IV, I.UNDITEM_IV, S.ENDEST, P.COD_DO_FAB, I.NUMSERIE, I.ENTIMED_SN "_s;
}

// Left joins keep an order line whose stock row or product is absent. Stock is matched by location
// (CDEMP_IV), the product by the item's company (EMPITEM).
const QString Juncoes = u"LEFT JOIN T_SALDOIT S ON S.CDITEM = I.CDITEM_IV AND S.CDEMP = I.CDEMP_IV "
                        "LEFT JOIN T_ITENS P ON P.CDITEM = I.CDITEM_IV AND P.CDEMP = I.EMPITEM "_s;
// The requisition line's order line: same item, item company, selling
// company, location and order (a requisition line keeps no description of
// its own here).
const QString LinhaDaRequisicao = u"FROM T_ITSRQV R JOIN T_ITSVEN I ON I.CDITEM_IV = R.CDITEM AND I.EMPITEM = R.EMPITEM "
                                  "AND I.EMPVEN = R.EMPVEN AND I.CDEMP_IV = R.CDEMP AND I.NRVEN_IV = R.NRVEN_V "_s;

// Prepares two statements per selection: the first starts from the requisition lines, the second
// from the order lines alone. The second runs when the first returns no rows, which includes
// requisition lines that exist but fail the filter.
QList<Item> lerItens(Session &s, const AmbienteDeImpressao &a, const OrdemDaTela &o, int local, Selecao sel)
{
    // With "N" the separations and plain requisitions follow the stock address; the two immediate
    // selections ignore this setting.
    const bool porEndereco = a.ordsepreg.trimmed().toUpper() == u"N";
    const bool daImediata = sel == Selecao::Imediatos || sel == Selecao::RequisicaoDaImediata;
    const auto ordem = [&](bool requisicao) {
        // COALESCE groups goods without an address under the empty text, so their place does not
        // depend on how the database sorts nulls.
        if (!daImediata && porEndereco)
            return u" ORDER BY I.CDEMP_IV, COALESCE(S.ENDEST, ''), I.CDITEM_IV, I.REGISTRO"_s;
        // R exists in the first statement alone, so sorting by R.REGISTRO must not reach the
        // second.
        return requisicao && daImediata ? u" ORDER BY I.CDEMP_IV, R.REGISTRO, I.REGISTRO"_s
                                        : u" ORDER BY I.CDEMP_IV, I.REGISTRO"_s;
    };
    // Needed wherever the filter tests V.TPENT; the two requisition selections do not and leave it
    // out.
    const QString cabecalho = u"JOIN T_VENDAS V ON V.NRVEN_V = I.NRVEN_IV AND V.CDEMP_V = I.EMPVEN "_s;
    QString primeira, segunda;
    // The values follow the order of the question marks: order, selling company, location.
    QVariantList valores{o.pedido, o.empven, local}, valoresDaSegunda{o.pedido, o.empven, local};
    switch (sel) {
    case Selecao::Separacao:
    case Selecao::SeparacaoRemota: {
        const bool remota = sel == Selecao::SeparacaoRemota;
        // The remote variant accepts a null status in the subquery but still requires "S" on the
        // printed line itself.
        const QString ativa = remota ? u"COALESCE(X.ST, 'S') = 'S'"_s : u"X.ST = 'S'"_s;
        // With TPENT "I" the delivery test is skipped. Otherwise it is enough that one order line
        // of the same item is not yet handed over, so a line already delivered can come along with
        // it; that is why separations can mark "MERCADORIA JA ENTREGUE". The quantity is the
        // requisition's, not the order line's.
        primeira = colunas(u"R.QTDE"_s) + LinhaDaRequisicao + Juncoes + cabecalho
                   + u"WHERE R.NRVEN_V = ? AND R.EMPVEN = ? AND R.CDEMP = ? AND (V.TPENT = 'I' OR EXISTS (SELECT 1 "
                     "FROM T_ITSVEN X WHERE X.NRVEN_IV = R.NRVEN_V AND X.EMPVEN = R.EMPVEN AND X.CDITEM_IV = R.CDITEM "
                     "AND X.EMPITEM = R.EMPITEM AND "_s
                   + ativa + u" AND COALESCE(X.ENTIMED_SN, 'N') <> 'S'))"_s + (remota ? u" AND I.ST = 'S'"_s : QString())
                   + ordem(true);
        // Here the delivery test looks at the line itself, and the quantity has to come from the
        // order line because there is no requisition to read.
        segunda = colunas(u"I.QTDESOL_IV"_s) + u"FROM T_ITSVEN I "_s + Juncoes + cabecalho
                  + u"WHERE I.NRVEN_IV = ? AND I.EMPVEN = ? AND I.CDEMP_IV = ? AND (V.TPENT = 'I' OR (I.ST = 'S' AND "
                    "COALESCE(I.ENTIMED_SN, 'N') <> 'S'))"_s
                  + (remota ? u" AND I.ST = 'S'"_s : QString()) + ordem(false);
        break;
    }
    case Selecao::Requisicao:
        primeira = colunas(u"I.QTDESOL_IV"_s) + LinhaDaRequisicao + Juncoes
                   + u"WHERE R.NRVEN_V = ? AND R.EMPVEN = ? AND R.CDEMP = ? AND I.ST = 'S'"_s + ordem(true);
        segunda = colunas(u"I.QTDESOL_IV"_s) + u"FROM T_ITSVEN I "_s + Juncoes
                  + u"WHERE I.NRVEN_IV = ? AND I.EMPVEN = ? AND I.CDEMP_IV = ? AND I.ST = 'S'"_s + ordem(false);
        break;
    case Selecao::Imediatos:
        // The reverse of the separation: goods handed over at once, or everything when TPENT is
        // "I". Lines with MP "S" stay out.
        primeira = colunas(u"I.QTDESOL_IV"_s) + LinhaDaRequisicao + Juncoes + cabecalho
                   + u"WHERE R.NRVEN_V = ? AND R.EMPVEN = ? AND R.CDEMP = ? AND COALESCE(I.MP, 'N') <> 'S' AND I.ST = 'S' "
                     "AND (V.TPENT = 'I' OR EXISTS (SELECT 1 FROM T_ITSVEN X WHERE X.NRVEN_IV = R.NRVEN_V AND "
                     "X.EMPVEN = R.EMPVEN AND X.CDITEM_IV = R.CDITEM AND COALESCE(X.ST, 'S') = 'S' AND "
                     "X.ENTIMED_SN = 'S'))"_s
                   + ordem(true);
        segunda = colunas(u"I.QTDESOL_IV"_s) + u"FROM T_ITSVEN I "_s + Juncoes + cabecalho
                  + u"WHERE I.NRVEN_IV = ? AND I.EMPVEN = ? AND I.CDEMP_IV = ? AND COALESCE(I.MP, 'N') <> 'S' AND "
                    "COALESCE(I.ST, 'S') = 'S' AND (V.TPENT = 'I' OR I.ENTIMED_SN = 'S')"_s
                  + ordem(false);
        break;
    case Selecao::RequisicaoDaImediata:
        // Any selling company's lines of the order at the location.
        primeira = colunas(u"I.QTDESOL_IV"_s) + LinhaDaRequisicao + Juncoes
                   + u"WHERE R.NRVEN_V = ? AND R.CDEMP = ? AND I.ST = 'S'"_s + ordem(true);
        segunda = colunas(u"I.QTDESOL_IV"_s) + u"FROM T_ITSVEN I "_s + Juncoes
                  + u"WHERE I.NRVEN_IV = ? AND I.CDEMP_IV = ? AND I.ST = 'S'"_s + ordem(false);
        // These statements have two question marks, so both value lists are replaced to match.
        valores = valoresDaSegunda = {o.pedido, local};
        break;
    }
    QList<Registro> linhas = lerRegistros(s, primeira, valores);
    if (linhas.isEmpty())
        linhas = lerRegistros(s, segunda, valoresDaSegunda);
    QList<Item> out;
    for (const Registro &r : linhas) {
        Item i;
        i.local = int(r.i("LOCAL"));
        i.cditem = r.i("CDITEM");
        i.descricao = r.t("DEITEM");
        i.qtde = r.m("QTDE");
        i.marca = r.t("MARCA_IV");
        i.preco = r.m("PRECPRA_IV");
        i.unidade = r.t("UNDITEM_IV");
        i.endereco = r.t("ENDEST");
        i.serie = r.bruto("NUMSERIE");
        i.entregue = r.sim("ENTIMED_SN");
        out << i;
    }
    return out;
}

struct Local
{
    int cdemp = 0;
    Registro emp;
};

QList<Local> lerLocais(Session &s, const OrdemDaTela &o)
{
    // Locations come from the requisition lines, or from the order lines when the order has none.
    // The ascending code also sets the order in which papers are built.
    QList<Registro> linhas = lerRegistros(
        s, u"SELECT DISTINCT CDEMP FROM T_ITSRQV WHERE NRVEN_V = ? AND EMPVEN = ? ORDER BY CDEMP"_s, {o.pedido, o.empven});
    if (linhas.isEmpty())
        linhas = lerRegistros(s,
                              u"SELECT DISTINCT CDEMP_IV AS CDEMP FROM T_ITSVEN WHERE NRVEN_IV = ? AND EMPVEN = ? "
                              "ORDER BY CDEMP_IV"_s,
                              {o.pedido, o.empven});
    QList<Local> locais;
    for (const Registro &r : linhas)
        locais << Local{int(r.i("CDEMP")), lerRegistro(s, u"SELECT * FROM T_EMP WHERE CDEMP = ?"_s, {r.i("CDEMP")})};
    return locais;
}

// The customer is found by code and company together, and the values are returned in the field
// order of Endereco.
Endereco enderecoDoCadastro(Session &s, const OrdemDaTela &o)
{
    const Registro c = lerRegistro(
        s, u"SELECT ENDENT, BAIENT, CIDENT, ESTENT, COMENT, PREFCLI, FONECLI, CELCLI FROM T_CLI WHERE CDCLI = ? AND CDEMP = ?"_s,
        {o.cdcli, o.empcli});
    return {c.t("ENDENT"), c.t("BAIENT"), c.t("CIDENT"), c.t("ESTENT"), c.t("COMENT"), c.t("PREFCLI"), c.t("FONECLI"),
            c.t("CELCLI")};
}

QString dataDoServidor(Session &s, const AmbienteDeImpressao &a)
{
    if (a.agoraDoServidor.isValid())
        return dataHoraLonga(a.agoraDoServidor);
    return dataHoraLonga(Registro({{u"AGORA"_s, s.scalar(u"SELECT "_s + s.dialect().now())}}).d("AGORA"));
}

// Compares the display text made by tipoDeEntrega, so a change of wording there would change which
// papers print.
bool ehJaEntregue(const OrdemDaTela &o) { return o.entrega.trimmed() == u"JA ENTREGUE"; }

// From the "SEPARACAO / VENDAS: " line to heading A.
QStringList topoDaSeparacao(const OrdemDaTela &o, const Endereco &e)
{
    QStringList l{SI + SO + u"SEPARACAO / VENDAS: "_s + numero(o) + u" ("_s + o.entrega + u")  "_s + o.vendedor, QString()};
    l << blocoDoCliente(o, e) << u"Complemento: "_s + e.complemento << u"Ponto de Ref. :"_s + e.referencia;
    // An observation of one blank is not empty, so it still adds a row here, unlike in the
    // requisitions.
    if (!o.observacao.isEmpty())
        l << QString(9, u' ') + o.observacao;
    l << QString() << cabecalhoA();
    return l;
}

QStringList enderecoDoLocal(const Registro &emp)
{
    return {SI + SO + u"REQUISICAO P/LOJA: "_s + emp.t("APELIDO"),
            DC2 + u"ENDERECO: "_s + emp.t("ENDEMP") + u", "_s + emp.t("BAIEMP") + u", Fone: "_s + emp.t("FONEMP")};
}

QStringList vazias(int n) { return QStringList(n, QString()); }

} // namespace

OrdemDaTela LerOrdemDaTela(Session &s, qint64 pedido, int empven, const QString &computador)
{
    // A missing order raises an error, but a missing customer or seller does not stop the reading.
    // `entrega` holds the delivery kind as text, and later choices of paper and printer compare
    // against it.
    const Registro v = lerRegistro(
        s, u"SELECT CDCLI_V, EMPCLI, CDVEN_V, TPENT, OBSVEN_V FROM T_VENDAS WHERE NRVEN_V = ? AND CDEMP_V = ? ORDER BY AUTOCOD_V"_s,
        {pedido, empven});
    if (!v.existe())
        throw Error(u"O pedido %1 não foi encontrado."_s.arg(pedido));
    OrdemDaTela o;
    o.pedido = pedido;
    o.empven = empven;
    o.cdcli = int(v.i("CDCLI_V"));
    o.empcli = int(v.i("EMPCLI"));
    o.nomeDoCliente = lerRegistro(s, u"SELECT DECLI FROM T_CLI WHERE CDCLI = ? AND CDEMP = ?"_s, {o.cdcli, o.empcli}).t("DECLI");
    o.vendedor = lerRegistro(s, u"SELECT DEVEN FROM T_VENDE WHERE CDVEN = ?"_s, {v.i("CDVEN_V")}).t("DEVEN");
    o.entrega = tipoDeEntrega(v.bruto("TPENT"));
    // As typed: a requisition leaves out an observation of exactly one blank.
    o.observacao = v.bruto("OBSVEN_V");
    o.computador = computador;
    return o;
}

// The selling company's separation and all requisitions gather in `principal`, a single paper
// added last. Each remote separation is a paper of its own and goes ahead of it.
QList<PapelDaTela> PapeisDaSeparacaoDaTela(Session &s, const AmbienteDeImpressao &a, const OrdemDaTela &o)
{
    Endereco e;
    // The order's own delivery address wins over the customer's record, and the descending sort
    // puts the highest REGENDENT first. It brings no phones, so those print blank.
    const Registro ent = lerRegistro(
        s, u"SELECT ENDE, BAIR, CIDA, CEP, UF, COMPLEM, PREF FROM T_ENDENT WHERE NRVEN = ? AND CDEMP = ? ORDER BY REGENDENT DESC"_s,
        {o.pedido, o.empven});
    if (ent.existe())
        e = {ent.t("ENDE"), ent.t("BAIR"), ent.t("CIDA"), ent.t("UF"), ent.t("COMPLEM"), ent.t("PREF"), {}, {}};
    else
        e = enderecoDoCadastro(s, o);
    const QString data = dataDoServidor(s, a);
    // False when the company prints requisitions only or the goods are already delivered;
    // requisitions to other locations still print.
    const bool separar = a.impsomentereq.trimmed() != u"S" && !ehJaEntregue(o);
    const bool remotas = a.impdeprem.trimmed().toUpper() == u"S";
    QList<PapelDaTela> papeis;
    QStringList principal;
    for (const Local &local : lerLocais(s, o)) {
        if (local.cdemp == o.empven) {
            if (!separar)
                continue;
            const QList<Item> lista = lerItens(s, a, o, local.cdemp, Selecao::Separacao);
            // Nothing left to separate here: no separation, the other papers still print.
            if (lista.isEmpty())
                continue;
            principal << u" "_s << u" "_s << u" "_s << topoDaSeparacao(o, e);
            itens(principal, a, lista, true, true, true);
            principal << Tracos136 << rodape(lista, data, o);
            continue;
        }
        // Not tested for being empty: the requisition prints with its heading and ITENS: 0 if no
        // line is found.
        const QList<Item> requisitados = lerItens(s, a, o, local.cdemp, Selecao::Requisicao);
        principal << u" "_s << u" "_s << u" "_s << enderecoDoLocal(local.emp)
                  << SI + SO + u"DE VENDAS PEDIDO NR: "_s + numero(o) + u" ("_s + o.entrega + u" )"_s << u" "_s
                  << blocoDoCliente(o, e) << u"Complemento: "_s + e.complemento << u"Ponto de Ref. :"_s + e.referencia;
        if (o.observacao != u" ")
            principal << QString(9, u' ') + o.observacao;
        principal << QString() << cabecalhoB();
        itens(principal, a, requisitados, true, false, false);
        principal << Tracos138 << rodape(requisitados, data, o);
        // A remote separation needs both settings, and goes to that location's own expedition
        // printer as well as the requisition above.
        if (!separar || !remotas)
            continue;
        const QList<Item> lista = lerItens(s, a, o, local.cdemp, Selecao::SeparacaoRemota);
        if (lista.isEmpty())
            continue;
        QStringList remota{u" "_s};
        remota << topoDaSeparacao(o, e);
        itens(remota, a, lista, true, true, true);
        remota << Tracos136 << rodape(lista, data, o) << vazias(18);
        papeis << PapelDaTela{local.emp.t("IMPEXPED"), remota, u"Impressora de Expedição desligada!"_s};
    }
    // Nothing was gathered when the selling company is the sole location and has no goods to
    // separate; without this test a blank paper would go out.
    if (!principal.join(QString()).trimmed().isEmpty()) {
        principal << vazias(15);
        papeis << PapelDaTela{o.entrega.trimmed() == u"IMEDIATA" ? a.impimedi : a.impexped, principal,
                              u"Impressora Expedicao Desligada!"_s};
    }
    return papeis;
}

// Already delivered orders give no papers. Unlike the separation, the address is read straight
// from the customer's record.
QList<PapelDaTela> PapeisDaEntregaImediata(Session &s, const AmbienteDeImpressao &a, const OrdemDaTela &o)
{
    QList<PapelDaTela> papeis;
    if (ehJaEntregue(o))
        return papeis;
    const Endereco e = enderecoDoCadastro(s, o);
    const QString data = dataDoServidor(s, a);
    const bool separar = a.impsomentereq.trimmed() != u"S";
    for (const Local &local : lerLocais(s, o)) {
        if (local.cdemp == o.empven) {
            // The list is not tested for being empty, so the slip with its receipt prints even
            // without items.
            const QList<Item> lista = lerItens(s, a, o, local.cdemp, Selecao::Imediatos);
            QStringList l{SI + SO + u"ENTREGA IMEDIATA / VENDAS: "_s + numero(o) + u" - "_s + o.vendedor, QString()};
            l << blocoDoCliente(o, e);
            if (!o.observacao.isEmpty())
                l << QString(9, u' ') + o.observacao;
            l << QString() << cabecalhoC();
            itens(l, a, lista, false, false, false);
            // The receipt is dated by a.agora, while the footer above it shows the server's time.
            l << Tracos138 << rodape(lista, data, o) << vazias(3)
              << u"Declaro que recebi o material acima em perfeito estado em: DATA: "_s + dataHoraLonga(a.agora)
              << vazias(4) << QString(41, u' ') + QString(36, u'_') << QString(56, u' ') + u"Assinatura  "_s << vazias(11);
            papeis << PapelDaTela{a.impimedi, l, u"Impressora Imediata Desligada!"_s};
            continue;
        }
        // Both papers of another location go to that location's own expedition printer.
        const QString impressora = local.emp.t("IMPEXPED");
        const QList<Item> requisitados = lerItens(s, a, o, local.cdemp, Selecao::RequisicaoDaImediata);
        QStringList l = vazias(3);
        l << enderecoDoLocal(local.emp)
          << SI + SO + u"DE VENDAS PEDIDO NR: "_s + numero(o) + u" ("_s + o.entrega + u" )"_s << QString()
          << blocoDoCliente(o, e);
        // The observation follows the complement's rule, so the same setting decides whether "-"
        // or an empty text is left out.
        if (const auto obs = complemento(a, o.observacao))
            l << QString(23, u' ') + *obs;
        l << QString() << cabecalhoD();
        itens(l, a, requisitados, false, false, false);
        l << Tracos138 << rodape(requisitados, data, o) << vazias(14);
        papeis << PapelDaTela{impressora, l, u"Impressora Expedicao Desligada!"_s};
        if (!separar)
            continue;
        const QList<Item> lista = lerItens(s, a, o, local.cdemp, Selecao::SeparacaoRemota);
        // The remote separation prints for the delivery kind IMEDIATA alone; the requisition above
        // has already been added by then.
        if (lista.isEmpty() || o.entrega.trimmed() != u"IMEDIATA")
            continue;
        QStringList remota{u" "_s, u" "_s, u" "_s};
        remota << topoDaSeparacao(o, e);
        itens(remota, a, lista, false, true, false);
        remota << Tracos136 << rodape(lista, data, o) << vazias(18);
        papeis << PapelDaTela{impressora, remota, u"Impressora Expedicao Desligada!"_s};
    }
    return papeis;
}

// Each paper is tried on its own, so a printer that fails costs that paper and its warning while
// the others still go out. An exception that is not a vx::Error leaves the loop.
void EscreverPapeisDaTela(const QList<PapelDaTela> &papeis, shell::IPortaDeImpressao &porta,
                          const std::function<void(const QString &)> &aviso)
{
    QStringEncoder w("windows-1252");
    for (const PapelDaTela &p : papeis) {
        // The last line gets its own line end plus one blank line, and the closing ESC sequences
        // follow every paper.
        const QString texto = p.linhas.join(u"\r\n"_s) + u"\r\n"_s + u"\r\n"_s + ESC + u"m\r\n"_s + ESC + u'w';
        try {
            // A blank printer name raises the same error as a failed send, so both end in the
            // paper's own warning.
            if (p.porta.trimmed().isEmpty())
                throw Error(u"Nenhuma impressora configurada para o papel."_s);
            porta.Enviar(p.porta, w.encode(texto));
        } catch (const Error &) {
            // The callback may be empty, in which case the failure passes silently.
            if (aviso)
                aviso(p.falha);
        }
    }
}

} // namespace vx::sales::impressos
