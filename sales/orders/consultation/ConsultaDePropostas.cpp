/*
 * Reads the quotes a filter selects, prints them as a report, and serves the detail views, edits
 * and deletions of one quote. A listing goes from the user's rights, through the refusal checks
 * and the salesperson's password, to one SQL statement built piece by piece, and the resulting
 * list with its running total is what the report prints. Quotes are addressed by number and
 * company together, because the number alone does not identify one, while a quote line is edited
 * or deleted by its own key. The functions keep no state between calls; what they share is the
 * session passed in.
 */
#include "sales/orders/consultation/ConsultaDePropostas.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/report/Controls.h"
#include "core/report/DataSource.h"
#include "core/report/PageSetup.h"
#include "core/report/Report.h"
#include "core/util/Numbers.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/Senhas.h"
#include "core/util/Error.h"
#include "sales/orders/consultation/FiltroDaConsulta.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace vx::sales::consulta {

using namespace Qt::StringLiterals;

namespace {

// The empty result has two meanings, so the caller must look at `valida`: true means the box sets
// no bound, false means the text could not be read as a date. An exception of another type than
// Error still goes up to the caller.
std::optional<QDate> dataDaCaixa(const QString &texto, bool &valida)
{
    try {
        valida = true;
        return LerData(texto);
    } catch (const Error &) {
        valida = false;
        return std::nullopt;
    }
}

} // namespace

// An empty result means the filter is accepted. The checks run in the order of the boxes and stop
// at the first refusal, so a filter with two bad dates reports the initial one. The dates read
// here are thrown away; ListarPropostas reads them again for its bounds.
std::optional<RecusaDasPropostas> ValidarFiltroDasPropostas(const FiltroDasPropostas &f)
{
    using Campo = RecusaDasPropostas::Campo;
    if (!f.podeVerTodas && !f.vendedor)
        return RecusaDasPropostas{Campo::Vendedor,
                                  u"Você não tem acesso a ver todas as propostas, escolha um vendedor e informe a senha!"_s};
    // dataDaCaixa sets this flag anew on every call, so it has to be tested after each date. One
    // test after both calls would lose a bad initial date followed by a good final one.
    bool valida = true;
    dataDaCaixa(f.ini, valida);
    if (!valida)
        return RecusaDasPropostas{Campo::Inicio, u"Data inicial inválida!"_s};
    dataDaCaixa(f.fin, valida);
    if (!valida)
        return RecusaDasPropostas{Campo::Fim, u"Data final inválida!"_s};
    return std::nullopt;
}

// Call this before validating or listing: both flags start as false in the filter, and
// ListarPropostas acts on them as it finds them without asking for the rights itself.
void AplicarDireitosDasPropostas(FiltroDasPropostas &f, const shell::DireitosDoUsuario &direitos)
{
    f.podeVerTodas = direitos.possui(DireitoDeVerTodasAsPropostas);
    // Here "administrador" is wider than its name: a user who holds the users' register right gets
    // the flag too, and with it skips the password check in ListarPropostas.
    f.administrador = direitos.administrador() || direitos.possui(DireitoDosUsuarios);
}

ListaDePropostas ListarPropostas(Session &s, const FiltroDasPropostas &f)
{
    // The same validation a screen can run beforehand is repeated here, so the code below can rely
    // on readable dates and on a salesperson being chosen when the user may not see all quotes.
    if (const auto recusa = ValidarFiltroDasPropostas(f))
        throw Error(recusa->mensagem);
    ListaDePropostas lista;
    // The right to see every quote does not lift this check: a user with podeVerTodas who picks a
    // salesperson is still asked for the password, and gets the list without one by leaving the
    // salesperson empty. On a mismatch the function returns before the quotes are queried, so the
    // caller gets no rows and a zero total instead of an error.
    if (f.vendedor && !f.administrador) {
        const QString guardada = s.scalar(u"SELECT SENHA FROM T_VENDE WHERE CDVEN = ?"_s, {*f.vendedor}).toString();
        if (!shell::VerificarSenha(f.senha, guardada))
            return lista;
    }

    // The name the quote is for: the counter name typed for it (a quote for
    // the consumer customer carries the buyer's own name there), else the
    // customer's name recorded with it. The list shows it and the "Cliente"
    // box searches it.
    const QString para = u"COALESCE(NULLIF(TRIM(O.NOMECX), ''), O.NOMCLI)"_s;
    const Dialect &dialeto = s.dialect();
    // The joins decide which quotes can vanish: payment type, payment form and salesperson are
    // left joins, so a missing one just leaves its text empty, but a quote whose customer row is
    // not found by code and company is not listed. STATUS is worked out per row: order 50 with a
    // line of 10 served 4 gives 'P', the same order with every line at 10 of 10 gives 'E', and
    // NRVEN 0 gives an empty text. The closing "1 = 1" lets every filter below start with AND.
    QString sql =
        u"SELECT O.CDORC, O.CDEMP, O.DATA, O.CDCLI, "_s + para + u" AS NOMCLI, V.DEVEN, F.DEFPG, T.DETPG, "
        "O.TOTAL, O.NRVEN, O.ENTREGA, O.OBSLONGORC, C.FONECLI, C.CIDCLI, C.EMAILCLI, "
        "CASE WHEN O.NRVEN IS NULL THEN 'A' WHEN O.NRVEN > 0 AND EXISTS (SELECT 1 FROM T_ITORC I WHERE I.CDORC = O.CDORC "
        "AND I.EMPORC = O.CDEMP AND COALESCE(I.QTDEATE, 0) < I.QTDE) THEN 'P' WHEN O.NRVEN > 0 THEN 'E' ELSE '' END "
        "AS STATUS FROM T_ORC O LEFT JOIN T_TPGTO T ON T.CDTPG = O.TPG LEFT JOIN T_FPGTO F ON F.CDFPG = O.FPG "
        "LEFT JOIN T_VENDE V ON V.CDVEN = O.CDVEN INNER JOIN T_CLI C ON C.CDCLI = O.CDCLI AND C.CDEMP = O.EMPCLI "
        "WHERE 1 = 1"_s;
    // Values are matched to the question marks by position, so each block below must add its
    // condition and its value together and in the same order.
    QVariantList v;
    bool valida = true;
    // A column name cannot be bound as a value, so it is chosen between two fixed texts.
    const QString coluna = f.pelaEntrega ? u"O.ENTREGA"_s : u"O.DATA"_s;
    if (const auto ini = dataDaCaixa(f.ini, valida)) {
        sql += u" AND %1 >= ?"_s.arg(coluna);
        v << ini->startOfDay();
    }
    if (const auto fin = dataDaCaixa(f.fin, valida)) {
        sql += u" AND %1 <= ?"_s.arg(coluna);
        // The final day counts in full: with 31/03 as the end, a quote recorded at 15:30 that day
        // is still listed, which a bound at midnight would drop.
        v << QDateTime(*fin, QTime(23, 59, 59));
    }
    if (const QString c = f.cliente.trimmed(); !c.isEmpty()) {
        // ESCAPE makes the backslash the escape character of the pattern, so a % or _ preceded by
        // one is matched as an ordinary character.
        sql += u" AND "_s + dialeto.ciLike(para, u"?"_s) + u" ESCAPE '\\'"_s;
        v << LikeContendo(c);
    }
    if (const QString i = f.item.trimmed(); !i.isEmpty()) {
        // EXISTS instead of a join keeps a quote with three matching lines as one row; a join
        // would list it three times and add its total three times.
        sql += u" AND EXISTS (SELECT 1 FROM T_ITORC I WHERE I.CDORC = O.CDORC AND I.EMPORC = O.CDEMP AND "_s
               + dialeto.ciLike(u"I.DEITEM"_s, u"?"_s) + u" ESCAPE '\\')"_s;
        v << LikeContendo(i);
    }
    if (f.vendedor) {
        sql += u" AND O.CDVEN = ?"_s;
        v << *f.vendedor;
    }
    // Not yet an order: a quote recorded keeps no order number at all.
    if (f.situacao == u"N"_s)
        sql += u" AND COALESCE(O.NRVEN, 0) = 0"_s;
    else if (f.situacao == u"A"_s)
        sql += u" AND O.NRVEN > 0"_s;
    if (f.empresa) {
        sql += u" AND O.CDEMP = ?"_s;
        v << *f.empresa;
    }
    // Unlike the name and description boxes, this one has to match the whole stored value. TD =
    // 'O' keeps out rows that belong to another kind of document with the same number.
    if (const QString p = f.placa.trimmed(); !p.isEmpty()) {
        sql += u" AND EXISTS (SELECT 1 FROM T_VEICULOS R WHERE R.TD = 'O' AND R.NUMDOC = O.CDORC AND R.EMPDOC = O.CDEMP "
               "AND R.PLACA = ?)"_s;
        v << p;
    }
    // The company breaks ties between quotes of different companies that share a number.
    sql += u" ORDER BY O.CDORC DESC, O.CDEMP"_s;

    QSqlQuery q = s.exec(sql, v);
    while (q.next()) {
        const QSqlRecord r = q.record();
        const auto t = [&r](const char *c) { return r.value(QString::fromLatin1(c)).toString().trimmed(); };
        PropostaListada p;
        p.cdorc = r.value(u"CDORC"_s).toLongLong();
        p.cdemp = r.value(u"CDEMP"_s).toInt();
        p.cdcli = r.value(u"CDCLI"_s).toLongLong();
        p.data = MomentoDoBanco(r.value(u"DATA"_s));
        p.entrega = MomentoDoBanco(r.value(u"ENTREGA"_s));
        p.nomcli = t("NOMCLI");
        p.deven = t("DEVEN");
        p.defpg = t("DEFPG");
        p.detpg = t("DETPG");
        p.status = t("STATUS");
        p.obslongorc = t("OBSLONGORC");
        p.fonecli = t("FONECLI");
        p.cidcli = t("CIDCLI");
        p.emailcli = t("EMAILCLI");
        // Null and 0 are kept apart: the optional stays empty for null but holds 0 when the column
        // does.
        if (!r.value(u"NRVEN"_s).isNull())
            p.nrven = r.value(u"NRVEN"_s).toLongLong();
        p.total = Currency::fromVariant(r.value(u"TOTAL"_s));
        // Summed from the very rows that are listed, so the total agrees with the lines shown
        // under any filter.
        lista.total += p.total;
        lista.propostas << p;
    }
    return lista;
}

// The dependent rows go before the quote itself, and the commit comes after the last delete, so
// the four deletions take effect together.
void ExcluirProposta(Session &s, qint64 cdorc, int cdemp)
{
    Transaction tx(s);
    // Nothing of the quote is left behind to be read as another quote's
    // under a reused number; its contacts stay as the customer's history.
    s.command(u"DELETE FROM T_FORMULA_ORC WHERE CDORC = ? AND EMPORC = ?"_s, {cdorc, cdemp});
    s.command(u"DELETE FROM T_VEICULOS WHERE NUMDOC = ? AND EMPDOC = ? AND TD = 'O'"_s, {cdorc, cdemp});
    s.command(u"DELETE FROM T_ITORC WHERE CDORC = ? AND EMPORC = ?"_s, {cdorc, cdemp});
    s.command(u"DELETE FROM T_ORC WHERE CDORC = ? AND CDEMP = ?"_s, {cdorc, cdemp});
    tx.commit();
}

Currency ItemDaProposta::total() const
{
    return Arredonda2Casas(qtde * preco);
}

// Tells how far the line was served. For a quantity of 10: served 0 gives black, 4 gives green, 10
// or more gives blue. The zero test comes first, so a line with quantity 0 and nothing served is
// black and not blue.
ItemDaProposta::Cor ItemDaProposta::cor() const
{
    if (qtdeAte <= Currency())
        return Cor::Preta;
    return qtdeAte < qtde ? Cor::Verde : Cor::Azul;
}

// The values are read by position, so a column added to or moved in the SELECT shifts the indexes
// below. Lines with MP null count as ordinary lines, the same as 'N'.
QList<ItemDaProposta> ItensDaProposta(Session &s, qint64 cdorc, int cdemp)
{
    QSqlQuery q = s.exec(u"SELECT SEQ, CDITEM, CDEMP, EMPITEM, UND, DEITEM, MARCA, QTDE, QTDEATE, PESOBR, PRECO, ITPRODSN "
                         "FROM T_ITORC WHERE CDORC = ? AND EMPORC = ? AND (MP IS NULL OR MP = 'N') ORDER BY SEQ"_s,
                         {cdorc, cdemp});
    QList<ItemDaProposta> r;
    while (q.next()) {
        ItemDaProposta i;
        i.seq = q.value(0).toLongLong();
        i.cditem = q.value(1).toLongLong();
        i.cdemp = q.value(2).toInt();
        i.empitem = q.value(3).toInt();
        i.und = q.value(4).toString().trimmed();
        i.deitem = q.value(5).toString().trimmed();
        i.marca = q.value(6).toString().trimmed();
        i.qtde = Currency::fromVariant(q.value(7));
        i.qtdeAte = Currency::fromVariant(q.value(8));
        i.pesobr = Currency::fromVariant(q.value(9));
        i.preco = Currency::fromVariant(q.value(10));
        i.produzido = q.value(11).toString().trimmed().toUpper() == u"S"_s;
        r << i;
    }
    return r;
}

// The field picks both the column and the kind of value. Numbers are parsed and refused when
// negative, though zero is accepted; texts are stored trimmed, and of these the description may
// not be empty. The line is found by `seq` alone, and the quote's stored total is not touched
// here.
void AlterarItemDaProposta(Session &s, qint64 seq, CampoDoItemDaProposta campo, const QString &valor)
{
    // The column comes from this table, never from the typed text.
    const char *coluna = "QTDE";
    bool numero = true;
    switch (campo) {
    case CampoDoItemDaProposta::Qtde:
        break;
    case CampoDoItemDaProposta::Peso:
        coluna = "PESOBR";
        break;
    case CampoDoItemDaProposta::Preco:
        coluna = "PRECO";
        break;
    case CampoDoItemDaProposta::Und:
        coluna = "UND";
        numero = false;
        break;
    case CampoDoItemDaProposta::Descricao:
        coluna = "DEITEM";
        numero = false;
        break;
    case CampoDoItemDaProposta::Fabricante:
        coluna = "MARCA";
        numero = false;
        break;
    }
    QVariant v = valor.trimmed();
    if (numero) {
        // A point typed without a comma is the decimal comma, as in every
        // number box: "2.5" is two and a half, not 25; "1.234,5" groups.
        QString digitado = valor.trimmed();
        // With a comma present the points are left as they are. Without one, a single point
        // becomes the comma, so "1.234" means one and 234 thousandths, not a thousand and more.
        if (!digitado.contains(u','))
            digitado.replace(u'.', u',');
        const std::optional<Currency> c = Currency::parse(digitado);
        if (!c || *c < Currency())
            throw Error(u"Valor inválido: \"%1\"."_s.arg(valor.trimmed()));
        v = c->toVariant();
    } else if (campo == CampoDoItemDaProposta::Descricao && valor.trimmed().isEmpty()) {
        throw Error(u"Informe a descrição do item."_s);
    }
    s.command(u"UPDATE T_ITORC SET %1 = ? WHERE SEQ = ?"_s.arg(QString::fromLatin1(coluna)), {v, seq});
}

void ExcluirItemDaProposta(Session &s, qint64 seq)
{
    s.command(u"DELETE FROM T_ITORC WHERE SEQ = ?"_s, {seq});
}

// Builds the report without running it. The rows are copied into a table source whose column names
// are the link to the detail fields, so a name changed in one place must change in the other too.
std::unique_ptr<report::Report> RelatorioDasPropostas(const ListaDePropostas &lista, const QString &periodo,
                                                      const QDateTime &emissao)
{
    using report::BandKind;
    auto r = std::make_unique<report::Report>(report::PageSetup::custom({215.9, 279.4}).setMargins(10, 10, 10, 10));
    r->info().title = u"Propostas Emitidas"_s;
    auto t = std::make_shared<report::TableDataSource>(
        QStringList{u"NUM"_s, u"EMISSAO"_s, u"PARA"_s, u"VENDEDOR"_s, u"PAGAMENTO"_s, u"TIPO"_s, u"TOTAL"_s});
    // An invalid date prints as an empty cell.
    for (const PropostaListada &p : lista.propostas)
        t->addRow({QString::number(p.cdorc), p.data.isValid() ? p.data.date().toString(u"dd/MM/yyyy"_s) : QString(),
                   p.nomcli, p.deven, p.defpg, p.detpg, p.total.toString(2, true)});
    r->setDataSource(t);
    QFont titulo(u"Arial"_s);
    titulo.setPointSizeF(11);
    titulo.setBold(true);
    QFont normal(u"Arial"_s);
    normal.setPointSizeF(7);
    QFont negrito = normal;
    negrito.setBold(true);
    // One table places both the headings and the detail fields, which keeps them aligned. Widths
    // are in millimetres: a Letter page of 215.9 less two margins of 10 leaves about 196, where
    // the last column ends (174 + 22). Headings carry accents and are decoded as UTF-8; field
    // names are plain ASCII.
    const struct
    {
        const char *rotulo, *campo;
        double x, w;
        Qt::Alignment a;
    } colunas[] = {{"NUM", "NUM", 0, 14, Qt::AlignLeft},          {"EMISSÃO", "EMISSAO", 15, 18, Qt::AlignLeft},
                   {"PARA", "PARA", 34, 52, Qt::AlignLeft},        {"VENDEDOR", "VENDEDOR", 87, 32, Qt::AlignLeft},
                   {"COND. PAGAMENTO", "PAGAMENTO", 120, 30, Qt::AlignLeft}, {"TIPO", "TIPO", 151, 22, Qt::AlignLeft},
                   {"TOTAL", "TOTAL", 174, 22, Qt::AlignRight}};
    report::Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 20);
    cab.addLabel({0, 0, 130, 6}, u"PROPOSTAS EMITIDAS"_s).setFont(titulo);
    cab.addLabel({0, 7, 130, 4}, periodo).setFont(normal);
    cab.addLabel({120, 0, 76, 4}, u"EMISSAO: "_s + emissao.toString(u"dd/MM/yyyy HH:mm:ss"_s)).setFont(normal).setAlignment(Qt::AlignRight);
    cab.addLabel({120, 4, 76, 4}, report::pageText(u"Página %1 de %2"_s)).setFont(normal).setAlignment(Qt::AlignRight);
    for (const auto &c : colunas)
        cab.addLabel({c.x, 14, c.w, 4}, QString::fromUtf8(c.rotulo)).setFont(negrito).setAlignment(c.a);
    cab.addLine({0, 19}, {196, 19});
    report::Band &det = r->addBand(BandKind::Detail, u"linhas"_s, 4.2);
    for (const auto &c : colunas)
        det.addLabel({c.x, 0.3, c.w, 3.8}, report::field(QString::fromLatin1(c.campo))).setFont(normal).setAlignment(c.a);
    report::Band &sum = r->addBand(BandKind::Summary, u"total"_s, 8);
    sum.addLine({150, 0.5}, {196, 0.5});
    sum.addLabel({120, 1.5, 52, 4}, u"Total -->"_s).setFont(negrito).setAlignment(Qt::AlignRight);
    // The sum comes ready from the list; the report does not add up its rows.
    sum.addLabel({174, 1.5, 22, 4}, lista.total.toString(2, true)).setFont(negrito).setAlignment(Qt::AlignRight);
    return r;
}

namespace {

// The column names are taken before the first row is fetched, so a result without rows still
// carries its headings.
TabelaLida tabela(QSqlQuery q)
{
    TabelaLida t;
    const QSqlRecord r = q.record();
    for (int c = 0; c < r.count(); ++c)
        t.colunas << r.fieldName(c);
    while (q.next()) {
        QVariantList linha;
        for (int c = 0; c < r.count(); ++c)
            linha << q.value(c);
        t.linhas << linha;
    }
    return t;
}

} // namespace

TabelaLida LinhasDaProposta(Session &s, qint64 cdorc, int cdemp)
{
    // By the quote's company: a line's own CDEMP is the store whose stock serves it.
    return tabela(s.exec(u"SELECT * FROM T_ITORC WHERE CDORC = ? AND EMPORC = ? ORDER BY SEQ"_s, {cdorc, cdemp}));
}

// Contacts refer to the quote by NRORC and EMPORC. They outlive it, since ExcluirProposta leaves
// this table alone.
TabelaLida ContatosDaProposta(Session &s, qint64 cdorc, int cdemp)
{
    return tabela(s.exec(u"SELECT DTCONTATO, DTRETORNO, DECONT, ST, OBSCONT FROM T_CONTATO WHERE NRORC = ? AND "
                         "EMPORC = ? ORDER BY DTRETORNO"_s,
                         {cdorc, cdemp}));
}

bool PropostaTemVeiculos(Session &s, qint64 cdorc, int cdemp)
{
    return s.scalar(u"SELECT COUNT(*) FROM T_VEICULOS WHERE NUMDOC = ? AND EMPDOC = ? AND TD = 'O'"_s, {cdorc, cdemp})
               .toInt()
           > 0;
}

} // namespace vx::sales::consulta
