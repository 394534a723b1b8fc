/*
 * Reads a recorded order from the database, turns it into picking papers and sends them to
 * printers. Reading gives one PapelDeSeparacao per stock location; the Linhas functions turn it
 * into a list of lines, 40 columns with receipt tags or 80 columns with plain text and control
 * characters; the Enviar functions add the closing blank lines, keep a copy in a file and print.
 * imprimir_req is the top of the path: it reads the delivery kind, asks PapeisDoPedido which
 * papers apply and runs them in that order. Nothing is held between calls: settings arrive in
 * AmbienteDeImpressao, the printers and the message callback in Destinos.
 */
#include "sales/orders/printouts/SeparacaoERequisicao.h"

#include "core/db/Session.h"
#include "core/dm/ImpressaoDoDM.h"
#include "core/shell/ImpressaoDeTexto.h"
#include "core/util/Error.h"
#include "sales/orders/printouts/DadosDoPedido.h"
#include "sales/orders/printouts/TextoDasImpressoes.h"

#include <QFile>
#include <QSaveFile>
#include <QStringEncoder>

namespace vx::sales::impressos {

namespace {

// A valid time already set in the environment wins and saves the query; otherwise the database is
// asked, so the workstation's own clock never dates a paper.
QDateTime agoraDoServidor(Session &s, const AmbienteDeImpressao &a)
{
    if (a.agoraDoServidor.isValid())
        return a.agoraDoServidor;
    // The scalar is wrapped in a one-field Registro just to reuse its d() conversion to a date and
    // time.
    return Registro({{QStringLiteral("AGORA"), s.scalar(QStringLiteral("SELECT ") + s.dialect().now())}}).d("AGORA");
}

// The order, its customer, seller and delivery address, the parts of the
// address completed from the customer's register.
PapelDeSeparacao cabecalho(Session &s, const AmbienteDeImpressao &a, const Registro &venda)
{
    PapelDeSeparacao p;
    p.venda = venda;
    p.cliente = lerRegistro(s, QStringLiteral("SELECT * FROM T_CLI WHERE CDCLI = ?"), {venda.i("CDCLI_V")});
    p.vendedor = lerRegistro(s, QStringLiteral("SELECT * FROM T_VENDE WHERE CDVEN = ?"), {venda.i("CDVEN_V")});
    // An order may have several delivery addresses. They come in REGENDENT order and the last one
    // is used; with none, the empty Registro leaves every part to the customer's fields.
    const QList<Registro> enderecos =
        lerRegistros(s, QStringLiteral("SELECT * FROM T_ENDENT WHERE NRVEN = ? AND CDEMP = ? ORDER BY REGENDENT"),
                     {venda.i("NRVEN_V"), venda.i("CDEMP_V")});
    const Registro e = enderecos.isEmpty() ? Registro() : enderecos.last();
    const Registro &c = p.cliente;
    // Each part falls back on its own, first the order's address, then the customer's delivery
    // field, then the main register field. An order address with a street but no city therefore
    // prints its own street with the customer's city.
    p.rua = primeiro({e.bruto("ENDE"), c.bruto("ENDENT"), c.t("ENDCLI") + u' ' + c.t("NUMCLI")});
    p.bairro = primeiro({e.bruto("BAIR"), c.bruto("BAIENT"), c.bruto("BAICLI")});
    p.cidade = primeiro({e.bruto("CIDA"), c.bruto("CIDENT"), c.bruto("CIDCLI")});
    p.estado = primeiro({e.bruto("UF"), c.bruto("ESTENT"), c.bruto("ESTCLI")});
    p.complemento = primeiro({e.bruto("COMPLEM"), c.bruto("COMENT"), c.bruto("COMPCLI")});
    // The customer's reference point is taken only when COMENT is blank; an empty referencia makes
    // the layouts leave its line out.
    p.referencia = c.t("COMENT").isEmpty() ? c.t("PREFCLI") : QString();
    p.data = dataHoraLonga(agoraDoServidor(s, a));
    return p;
}

// The active, non-service lines of the order at the location, each product
// found by its code alone (the register's key: a line whose item company is
// not the register's stays on the paper), with the location's storage places.
void lerItens(Session &s, const AmbienteDeImpressao &a, PapelDeSeparacao &p, int local)
{
    // With ORDSEPREG at N the lines follow the lowest storage place of each product, then the
    // product code, so the picker can walk the shelves in order; a product with no place sorts as
    // an empty string. Any other setting keeps the order in which the lines were registered.
    // REGISTRO comes last in both, which settles ties.
    const bool porEndereco = a.ordsepreg.trimmed().toUpper() == u"N";
    const QString ordem = porEndereco
                              ? QStringLiteral("I.CDEMP_IV, COALESCE((SELECT MIN(S.ENDEST) FROM T_SALDOIT S WHERE "
                                               "S.CDITEM = I.CDITEM_IV AND S.CDEMP = I.CDEMP_IV), ''), I.CDITEM_IV, "
                                               "I.REGISTRO")
                              : QStringLiteral("I.CDEMP_IV, I.REGISTRO");
    // The join drops a line whose product is not in T_ITENS, and a null SERVICOSN counts as N, so
    // such a product stays on the paper. The fragment joined to the end is one of the two fixed
    // texts above; the values go in as parameters.
    const QList<Registro> linhas = lerRegistros(
        s,
        QStringLiteral("SELECT I.* FROM T_ITSVEN I JOIN T_ITENS P ON P.CDITEM = I.CDITEM_IV "
                       "WHERE I.NRVEN_IV = ? AND I.EMPVEN = ? AND I.CDEMP_IV = ? AND I.ST = 'S' "
                       "AND COALESCE(P.SERVICOSN, 'N') <> 'S' ORDER BY ")
            + ordem,
        {p.venda.i("NRVEN_V"), p.venda.i("CDEMP_V"), local});
    for (const Registro &l : linhas) {
        PapelDeSeparacao::Item item{l, {}};
        for (const Registro &saldo :
             lerRegistros(s, QStringLiteral("SELECT ENDEST FROM T_SALDOIT WHERE CDITEM = ? AND CDEMP = ? ORDER BY CDSALDOIT"),
                          {l.i("CDITEM_IV"), l.i("CDEMP_IV")}))
            if (!saldo.t("ENDEST").isEmpty())
                item.enderecos << saldo.t("ENDEST");
        p.itens << item;
    }
}

// Sorted by AUTOCOD_V like the TPENT query in imprimir_req, so that the gate and the papers look
// at the order's rows in the same sequence.
Registro lerVenda(Session &s, qint64 pedido, int empven)
{
    return lerRegistro(s, QStringLiteral("SELECT * FROM T_VENDAS WHERE NRVEN_V = ? AND CDEMP_V = ? ORDER BY AUTOCOD_V"),
                       {pedido, empven});
}

// With itemComplemento on, only a lone "-" suppresses the note, so a blank one still takes a line;
// with it off, any note that is not blank prints, "-" included.
bool comObservacao(const AmbienteDeImpressao &a, const QString &obs)
{
    return a.itemComplemento() ? obs.trimmed() != u"-" : !obs.trimmed().isEmpty();
}

// The lines both 40-column papers share from the order number to the headings.
void topo40(QStringList &l, const PapelDeSeparacao &p)
{
    const Registro &c = p.cliente;
    // Paired fields share a fixed width: 21 and 23 columns make the 44 of the paper. Changing one
    // side means changing the other.
    l << QString()
      << negrito(esq(QStringLiteral("Pedido: ") + zeros(p.venda.i("NRVEN_V"), 6), 21)
                 + dir(QStringLiteral("ATD.:: ") + p.vendedor.bruto("DEVEN"), 23))
      << negrito(esq(QStringLiteral("CLIENTE: ") + zeros(c.i("CDCLI"), 7) + u'-' + c.t("DECLI").left(23), 44));
    // A street of up to 20 characters shares its line with the district (24 + 20 columns). A
    // longer one gets its own line and the district moves below. With 40 characters, the first 34
    // follow "END.:" and characters 35 to 40 go on the second line; whatever lies past 54 is not
    // printed.
    if (p.rua.size() <= 20) {
        l << negrito(esq(p.rua.left(23), 24) + dir(p.bairro, 20));
    } else {
        l << negrito(esq(QStringLiteral("END.:") + p.rua.left(34), 43));
        if (p.rua.size() > 34)
            l << negrito(esq(QStringLiteral("     ") + trecho(p.rua, 35, 54), 43));
        l << negrito(esq(QStringLiteral("BAIRRO: ") + p.bairro.left(32), 43));
    }
    const QString ddd = c.bruto("DDDCLI");
    l << negrito(esq((QStringLiteral("CIDADE:") + p.cidade.left(25)).trimmed() + u'/' + p.estado, 44))
      << negrito(esq(esq(QStringLiteral("FONE: ") + fone(ddd + c.bruto("FONECLI")), 21)
                         + (c.t("CELCLI").isEmpty() ? QString()
                                                    : dir(QStringLiteral("CEL: ") + fone(ddd + c.bruto("CELCLI")), 23)),
                     44));
    if (!p.complemento.isEmpty())
        l << negrito(esq(QStringLiteral("Comp.: ") + p.complemento.left(35), 44));
    if (!p.referencia.isEmpty())
        l << negrito(esq(QStringLiteral("P.Ref.: ") + p.referencia.left(34), 44));
    // The headings carry their tags in the literal, so they are added as they stand; passing them
    // through negrito would escape those tags and print them as text.
    l << QString() << negrito(centro(tipoDeEntrega(p.venda.bruto("TPENT")), 44)) << QString()
      << negrito(QString(44, u'-')) << QStringLiteral("<n>EMP   CODIGO        DESCRICAO               </N>")
      << negrito(QString(44, u'-'));
}

// `hifens` is the width of the rule, 44 for the separation and 43 for the requisition. "IMEDIATA"
// is the one delivery kind that begins with I, and it shows the paper's own date; the others show
// PRZENT_V, which comes out blank when the order has no valid date there.
void rodape40(QStringList &l, const PapelDeSeparacao &p, const AmbienteDeImpressao &a, int hifens)
{
    const QString entrega = tipoDeEntrega(p.venda.bruto("TPENT"));
    const QString d = entrega.startsWith(u'I') ? p.data : p.venda.d("PRZENT_V").toString(QStringLiteral("dd/MM/yy"));
    l << negrito(QString(hifens, u'-'))
      << negrito(esq(QStringLiteral("ITENS: %1").arg(p.itens.size()), 16) + dir(QStringLiteral("DATA: ") + p.data, 28))
      << negrito(esq(QStringLiteral("ENTREGAR: ") + d.left(8), 17) + dir(QStringLiteral(" TERM.: ") + a.ip, 26));
}

// What both 40-column papers print of an item, ordinary or raw material.
void item40(QStringList &l, const PapelDeSeparacao::Item &item, const AmbienteDeImpressao &a, bool requisicao)
{
    const Registro &i = item.linha;
    const QString desc = i.t("DEITEM_IV");
    // The prefix is 3 + 3 + 6 + 1 = 13 columns wide, and the continuation lines below indent by
    // the same 13 so that the description stays in one column. A wider product code would shift
    // the first line alone.
    const QString codigo = zeros(i.i("CDEMP_IV"), 3) + QStringLiteral("   ") + zeros(i.i("CDITEM_IV"), 6) + u' ';
    const QString qtde = qtd2(i.m("QTDESOL_IV")) + u' ' + i.t("UNDITEM_IV").left(2);
    const QString marca = dir(i.t("MARCA_IV").left(10), 13);
    // Raw material gets its own italic layout on the separation only; a requisition prints it like
    // any other item. The indent of 6 plus fields of 38 again gives 44 columns, which leaves 23
    // characters of description per line, 69 over three lines. The early return keeps the ordinary
    // layout from printing the item twice.
    if (!requisicao && i.sim("MP")) {
        const QString recuo = QStringLiteral("      ");
        const auto mp = [&](const QString &x) { return QStringLiteral("<i>") + recuo + livre(x) + QStringLiteral("</i>"); };
        l << mp(esq(codigo + desc.left(23), 38));
        if (desc.size() >= 24)
            l << mp(esq(QString(13, u' ') + trecho(desc, 24, 46), 38));
        if (desc.size() >= 47)
            l << mp(esq(QString(13, u' ') + trecho(desc, 47, 69), 38));
        l << mp(dir(qtde, 11) + marca);
        for (const QString &e : item.enderecos)
            l << mp(QStringLiteral("Local: ") + e.left(30));
        if (comObservacao(a, i.bruto("OBS")))
            l << mp(QString(7, u' ') + i.t("OBS").left(22));
        l << QStringLiteral(" ");
        return;
    }
    // The description runs in slices of 29 characters. One of 60 characters gives 1 to 29, 30 to
    // 58, then 59 and 60; anything past 87 is left out. The bounds in the tests and in trecho
    // count from 1 and must move together.
    l << negrito(esq(codigo + desc.left(29), 44));
    if (desc.size() >= 30)
        l << negrito(esq(QString(13, u' ') + trecho(desc, 30, 58), 44));
    if (desc.size() >= 59)
        l << negrito(esq(QString(13, u' ') + trecho(desc, 59, 87), 44));
    // The requisition adds the unit price beside the quantity and so needs 31 columns, which with
    // the 13 of the brand fill the 44; the separation shows no price.
    l << negrito(requisicao ? dir(qtde + QStringLiteral("   X   R$ ") + dinheiro(i.m("PRECPRA_IV")), 31) + marca
                            : dir(qtde, 16) + marca);
    for (const QString &e : item.enderecos)
        l << negrito(QStringLiteral("Local: ") + e.left(30));
    if (comObservacao(a, i.bruto("OBS")))
        l << negrito(QString(7, u' ') + i.t("OBS").left(22));
    l << QStringLiteral(" ");
}

// The customer block, items and footer that both 80-column papers share; each caller adds its own
// title first. No text here goes through negrito or livre, because this path has no tags to
// escape.
void corpo80(QStringList &l, const PapelDeSeparacao &p, const AmbienteDeImpressao &a)
{
    const Registro &c = p.cliente;
    const QString ddd = c.bruto("DDDCLI");
    l << DC2 + SI + QStringLiteral("CLIENTE :") + esq(c.t("DECLI"), 61) + QStringLiteral(" COD.")
             + QString::number(c.i("CDCLI"))
      << QString(9, u' ') + p.rua + QStringLiteral(", ") + p.bairro;
    if (!p.complemento.isEmpty())
        l << QString(9, u' ') + p.complemento;
    if (!p.referencia.isEmpty())
        l << QString(9, u' ') + p.referencia;
    l << QString(9, u' ') + p.cidade + QStringLiteral(", ") + p.estado + QStringLiteral(" FONE: ")
             + fone(ddd + c.bruto("FONECLI")) + QStringLiteral(", ") + fone(ddd + c.bruto("CELCLI"))
      << QString()
      << SI + QStringLiteral("EMP ITEM        QTDE UND DESCRICAO") + TAB.repeated(5) + QStringLiteral("           PRECO")
             + TAB + QStringLiteral("     FABRICANTE          LOCAL DE ESTOQUE")
      << QString(139, u'-');
    for (const PapelDeSeparacao::Item &item : p.itens) {
        const Registro &i = item.linha;
        // Each cut is one shorter than its field, 60 characters in 61 and 17 in 18, so a full
        // description or brand never touches the next column.
        l << zeros(i.i("CDEMP_IV"), 3) + u' ' + esq(QString::number(i.i("CDITEM_IV")), 7) + u' '
                 + dir(qtd2(i.m("QTDESOL_IV")), 8) + u' ' + dir(i.bruto("UNDITEM_IV"), 3) + u' '
                 + esq(i.t("DEITEM_IV").left(60), 61) + u' ' + esq(qtd2(i.m("PRECPRA_IV")), 8) + u' '
                 + esq(i.bruto("MARCA_IV").left(17), 18);
        if (comObservacao(a, i.bruto("OBS")))
            l << QString(23, u' ') + i.t("OBS");
        // The storage places as plain text: nothing on this path reads receipt tags.
        for (const QString &e : item.enderecos)
            l << QStringLiteral("Local: ") + e.left(30);
        l << QStringLiteral(" ");
    }
    const QString entrega = tipoDeEntrega(p.venda.bruto("TPENT"));
    const QString d = entrega.startsWith(u'I') ? p.data : p.venda.d("PRZENT_V").toString(QStringLiteral("dd/MM/yy"));
    l << QString(137, u'-')
      << QStringLiteral("ITENS: %1   DATA: ").arg(p.itens.size()) + p.data + QStringLiteral("   ENTREGAR:") + d
             + QStringLiteral("       TERMINAL: ") + a.ip;
}

// The 80-column port and the saved copy both take bytes from here, so the file and the printer get
// the text in the same encoding.
QByteArray emWindows1252(const QString &t)
{
    QStringEncoder w("windows-1252");
    return w.encode(t);
}

// "UltimaImp.txt" in the Vendrix home: the last text that went to a printer.
void guardarUltimaImpressao(const QString &texto)
{
    // QSaveFile writes to a temporary file and replaces the old one on commit, so an interrupted
    // write leaves the previous text whole. A file that cannot be opened is passed over silently:
    // the copy must not stop the printing.
    QSaveFile f(shell::ImpressaoMatricial::ArquivoUltimaImp());
    if (f.open(QIODevice::WriteOnly)) {
        f.write(emWindows1252(texto));
        f.commit();
    }
}

// The list is taken by value, so the caller's lines stay as they were. Both senders call this
// before saving, which puts the blank lines in the saved copy too.
QStringList comFinal(QStringList l)
{
    for (int i = 0; i < 14; ++i)
        l << QString();
    return l;
}

} // namespace

// Returns nothing when the order is missing or when neither T_ITSRQV nor T_ITSVEN has a line for
// the selling company's location. The first table only helps decide whether there is a paper; the
// items themselves come from T_ITSVEN through lerItens.
std::optional<PapelDeSeparacao> LerSeparacao(Session &s, const AmbienteDeImpressao &a, qint64 pedido, int empven)
{
    const Registro venda = lerVenda(s, pedido, empven);
    if (!venda.existe())
        return std::nullopt;
    const bool temRequisicao =
        s.scalar(QStringLiteral("SELECT COUNT(*) FROM T_ITSRQV WHERE NRVEN_V = ? AND EMPVEN = ? AND CDEMP = ?"),
                 {pedido, empven, empven})
            .toInt()
        > 0;
    const bool temItens =
        temRequisicao
        || s.scalar(QStringLiteral("SELECT COUNT(*) FROM T_ITSVEN WHERE NRVEN_IV = ? AND EMPVEN = ? AND CDEMP_IV = ?"),
                    {pedido, empven, empven})
                   .toInt()
               > 0;
    if (!temItens)
        return std::nullopt;
    PapelDeSeparacao p = cabecalho(s, a, venda);
    p.local = lerRegistro(s, QStringLiteral("SELECT * FROM T_EMP WHERE CDEMP = ?"), {empven});
    lerItens(s, a, p, empven);
    return p;
}

// The locations come from T_ITSRQV, and T_ITSVEN is asked only when that gives none; the two lists
// are never merged. The selling company is excluded from both, since LerSeparacao covers it.
// DISTINCT gives one paper per location however many lines it supplies.
QList<PapelDeSeparacao> LerRequisicoes(Session &s, const AmbienteDeImpressao &a, qint64 pedido, int empven)
{
    const Registro venda = lerVenda(s, pedido, empven);
    if (!venda.existe())
        return {};
    QList<Registro> locais =
        lerRegistros(s, QStringLiteral("SELECT DISTINCT CDEMP FROM T_ITSRQV WHERE NRVEN_V = ? AND EMPVEN = ? AND "
                                       "CDEMP <> ? ORDER BY CDEMP"),
                     {pedido, empven, empven});
    if (locais.isEmpty())
        locais = lerRegistros(s, QStringLiteral("SELECT DISTINCT CDEMP_IV AS CDEMP FROM T_ITSVEN WHERE NRVEN_IV = ? AND "
                                                "EMPVEN = ? AND CDEMP_IV <> ? ORDER BY CDEMP_IV"),
                              {pedido, empven, empven});
    QList<PapelDeSeparacao> papeis;
    // One requisition for every location the order draws on.
    for (const Registro &local : locais) {
        PapelDeSeparacao p = cabecalho(s, a, venda);
        p.local = lerRegistro(s, QStringLiteral("SELECT * FROM T_EMP WHERE CDEMP = ?"), {local.i("CDEMP")});
        // A location without a T_EMP row still gets its paper; setting CDEMP keeps the code
        // available in `local`.
        if (!p.local.existe())
            p.local.definir("CDEMP", local.i("CDEMP"));
        lerItens(s, a, p, int(local.i("CDEMP")));
        papeis << p;
    }
    return papeis;
}

// The false passed to item40 turns on the raw material layout and leaves prices out;
// LinhasDaRequisicao40 passes true for the opposite.
QStringList LinhasDaSeparacao40(const PapelDeSeparacao &p, const AmbienteDeImpressao &a)
{
    QStringList l{negrito(centro(QStringLiteral("SEPARACAO / VENDAS"), 44))};
    topo40(l, p);
    for (const PapelDeSeparacao::Item &i : p.itens)
        item40(l, i, a, false);
    rodape40(l, p, a, 44);
    return l;
}

QStringList LinhasDaRequisicao40(const PapelDeSeparacao &p, const AmbienteDeImpressao &a)
{
    QStringList l{livre(centro(QStringLiteral("REQUISICAO P/LOJA: ") + p.local.bruto("APELIDO"), 40))};
    topo40(l, p);
    for (const PapelDeSeparacao::Item &i : p.itens)
        item40(l, i, a, true);
    rodape40(l, p, a, 43);
    return l;
}

QStringList LinhasDaSeparacao80(const PapelDeSeparacao &p, const AmbienteDeImpressao &a)
{
    QStringList l{QString(), QString(),
                  SI + SO + QStringLiteral("SEPARACAO / VENDAS: ") + zeros(p.venda.i("NRVEN_V"), 6) + QStringLiteral("  ")
                      + tipoDeEntrega(p.venda.bruto("TPENT")) + QStringLiteral("       (") + p.vendedor.t("DEVEN")
                      + u')',
                  QString()};
    corpo80(l, p, a);
    return l;
}

QStringList LinhasDaRequisicao80(const PapelDeSeparacao &p, const AmbienteDeImpressao &a)
{
    const Registro &e = p.local;
    QStringList l{QString(), SI + SO + QStringLiteral("REQUISICAO P/LOJA: ") + e.bruto("APELIDO"),
                  DC2 + QStringLiteral("ENDEREÇO: ") + e.bruto("ENDEMP") + QStringLiteral(", ") + e.bruto("BAIEMP")
                      + QStringLiteral(", Fone: ") + e.bruto("FONEMP"),
                  SI + SO + QStringLiteral("DE VENDAS PEDIDO NR: ") + zeros(p.venda.i("NRVEN_V"), 6), QString()};
    corpo80(l, p, a);
    return l;
}

// The choice follows the order's TPENT and not the supplying location: "I" goes to impimedi, while
// "D", a blank or an unknown letter goes to impexped.
QString ImpressoraDoPapel(const PapelDeSeparacao &p, const AmbienteDeImpressao &a)
{
    return tipoDeEntrega(p.venda.bruto("TPENT")) == u"IMEDIATA" ? a.impimedi : a.impexped;
}

// The copy is saved before the printer is tried, so the text survives a printer failure. A missing
// printer is thrown as an Error inside the try and thus reported like a failed print. Exceptions
// of other types pass through to the caller.
void EnviarPapel40(const QStringList &linhas, const QString &porta, bool imediata, const Destinos &destinos)
{
    QStringList texto = comFinal(linhas);
    // The cleaning routine works on one text, so the lines are joined for it and split again
    // afterwards.
    if (imediata)
        texto = shell::LimparTextoParaImpressao(texto.join(u'\n')).split(u'\n');
    try {
        guardarUltimaImpressao(texto.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        if (!destinos.cupom)
            throw Error(QStringLiteral("Nenhuma impressora de cupom configurada."));
        destinos.cupom->ImprimirTexto(texto, porta);
    } catch (const Error &e) {
        if (destinos.aviso) {
            destinos.aviso(QStringLiteral("Erro: ") + e.message());
            destinos.aviso(QStringLiteral("Impressora Expedicao Desligada!"));
        }
    }
}

// The copy is saved without the printer codes, which are appended only to the bytes sent. When
// GravarDestinoEmArquivo reports true the paper is finished and nothing goes to the port.
void EnviarPapel80(const QStringList &linhas, const QString &porta, const Destinos &destinos, ErroDoEnvio erro)
{
    const QString texto =
        shell::LimparTextoParaImpressao(comFinal(linhas).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    try {
        guardarUltimaImpressao(texto);
        if (!destinos.porta)
            throw Error(QStringLiteral("Nenhuma porta de impressão configurada."));
        if (destinos.porta->GravarDestinoEmArquivo(porta, texto, false))
            return;
        // After the text the expedition printers get their cut and release codes.
        destinos.porta->Enviar(porta, emWindows1252(texto + QStringLiteral("\r\n") + ESC + QStringLiteral("m\r\n")
                                                    + ESC + u'w'));
    } catch (const Error &e) {
        if (destinos.aviso) {
            if (erro == ErroDoEnvio::ComMensagem)
                destinos.aviso(QStringLiteral("Erro: ") + e.message());
            destinos.aviso(QStringLiteral("Impressora Expedicao Desligada!"));
        }
    }
}

// When LerSeparacao finds nothing to separate, the call ends without printing or telling anyone.
// Reading errors are not caught here and reach imprimir_req.
void imprimir_sep_40(Session &s, const AmbienteDeImpressao &a, qint64 pedido, int empven, int, const Destinos &d)
{
    if (const auto p = LerSeparacao(s, a, pedido, empven))
        EnviarPapel40(LinhasDaSeparacao40(*p, a), ImpressoraDoPapel(*p, a),
                      tipoDeEntrega(p->venda.bruto("TPENT")) == u"IMEDIATA", d);
}

void imprimir_sep_80(Session &s, const AmbienteDeImpressao &a, qint64 pedido, int empven, int, const Destinos &d)
{
    if (const auto p = LerSeparacao(s, a, pedido, empven))
        EnviarPapel80(LinhasDaSeparacao80(*p, a), ImpressoraDoPapel(*p, a), d, ErroDoEnvio::SoDesligada);
}

// One send per location, each with its own error handling, so a printer that fails on one
// requisition does not hold back the next. The false means the text is not cleaned, even for an
// immediate delivery.
void imprimir_req_40(Session &s, const AmbienteDeImpressao &a, qint64 pedido, int empven, int, const Destinos &d)
{
    for (const PapelDeSeparacao &p : LerRequisicoes(s, a, pedido, empven))
        EnviarPapel40(LinhasDaRequisicao40(p, a), ImpressoraDoPapel(p, a), false, d);
}

void imprimir_req_80(Session &s, const AmbienteDeImpressao &a, qint64 pedido, int empven, int, const Destinos &d)
{
    for (const PapelDeSeparacao &p : LerRequisicoes(s, a, pedido, empven))
        EnviarPapel80(LinhasDaRequisicao80(p, a), ImpressoraDoPapel(p, a), d, ErroDoEnvio::ComMensagem);
}

// Differs from tipoDeEntrega in two letters: "O" is named here, and "J" gives an empty kind, which
// passes the gate only when STIMPEXP is "TODAS" or blank.
QString EntregaDoPortao(const QString &tpent)
{
    const QString t = tpent.trimmed().toUpper();
    if (t == u"O")
        return QStringLiteral("JA ENTREGUE");
    if (t == u"J")
        return {};
    return tipoDeEntrega(t);
}

// The gate must equal the delivery kind exactly, case included, or be "TODAS"; "IMEDIATA" against
// "DELIVERY" gives no papers. The settings then act separately: in Modo40 with both at "S", the
// separation is dropped and only Requisicao40 remains. A mode other than the three tested gives an
// empty list.
QList<PapelDoPedido> PapeisDoPedido(const QString &entrega, const AmbienteDeImpressao &a)
{
    const QString gate = a.stimpexp.trimmed();
    if (entrega.trimmed() != gate && gate != u"TODAS")
        return {};
    const bool separacao = a.impsomentereq.trimmed() != u"S";
    const bool requisicao = a.impreqentlojas.trimmed() == u"S";
    QList<PapelDoPedido> papeis;
    if (a.modo == ModoGrafico || a.modo == Modo40) {
        if (separacao)
            papeis << PapelDoPedido::Separacao40;
        if (requisicao)
            papeis << PapelDoPedido::Requisicao40;
    } else if (a.modo == Modo80) {
        if (separacao)
            papeis << PapelDoPedido::Separacao80;
        if (requisicao)
            papeis << PapelDoPedido::Requisicao80;
    }
    return papeis;
}

void imprimir_req(Session &s, const AmbienteDeImpressao &a, qint64 pedido, int empven, int romaneio, const Destinos &d)
{
    const QString entrega = EntregaDoPortao(
        s.scalar(QStringLiteral("SELECT TPENT FROM T_VENDAS WHERE NRVEN_V = ? AND CDEMP_V = ? ORDER BY AUTOCOD_V"),
                 {pedido, empven})
            .toString());
    // Holds the separation's error until the loop ends. A vx::Error from sending is already
    // handled in EnviarPapel40, so what arrives here comes mostly from reading the order. If the
    // 40-column requisition throws too, its error leaves at once and the held one is not raised.
    std::optional<Error> falha;
    for (PapelDoPedido papel : PapeisDoPedido(entrega, a)) {
        switch (papel) {
        case PapelDoPedido::Separacao40:
            try {
                imprimir_sep_40(s, a, pedido, empven, romaneio, d);
            } catch (const Error &e) {
                falha = e; // the requisition is still tried
            }
            break;
        case PapelDoPedido::Requisicao40: imprimir_req_40(s, a, pedido, empven, romaneio, d); break;
        case PapelDoPedido::Separacao80:
            try {
                imprimir_sep_80(s, a, pedido, empven, romaneio, d);
            } catch (const Error &) {
                if (d.aviso)
                    d.aviso(QStringLiteral("Falha ao imprimir a separação 80 Colunas"));
            }
            break;
        case PapelDoPedido::Requisicao80:
            try {
                imprimir_req_80(s, a, pedido, empven, romaneio, d);
            } catch (const Error &) {
                if (d.aviso)
                    d.aviso(QStringLiteral("Falha ao imprimir a requisição 80 Colunas"));
            }
            break;
        }
    }
    if (falha)
        throw *falha;
}

} // namespace vx::sales::impressos
