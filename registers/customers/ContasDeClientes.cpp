/*
 * Keeps customers' balance accounts in t_debcrecli: queries turn rows into plain structs, Salvar
 * and Excluir write them, and free functions turn the structs into printouts. The report functions
 * touch no database, so the caller fetches a list first, for example with Movimentos, and passes
 * it on to ExtratoDaConta. The three reports share one layout, built by listagem, and two of them
 * add a block of totals through resumo. An account is identified by customer code and company
 * together, which is why the joins to t_cli match both. A blocked credit is summed apart from the
 * balance, except in the statement's running column, where it counts as a credit.
 */
#include "registers/customers/ContasDeClientes.h"

#include "core/db/Session.h"
#include "core/orm/Record.h"
#include "core/procedures/SqlSupport.h"
#include "core/report/DataSource.h"
#include "core/report/Report.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/util/Celulas.h"
#include "core/util/Error.h"

#include <QFont>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

namespace Constants {
// Printer control codes that DocumentoDeCredito mixes into its text. They take a place in the
// string, so a line's size() is not its count of printed characters.
constexpr QChar DC2(18), SO(14), SI(15), ESC(27);
constexpr int Largura = 80;
} // namespace Constants

// A null cell becomes an invalid QDateTime, which formats as an empty string in the reports and
// which Salvar refuses as a date.
QDateTime dataHora(const QVariant &v)
{
    return v.isNull() ? QDateTime() : orm::convertTo(orm::ValueType::DateTime, v).toDateTime();
}

QFont fonte(double pontos, bool negrito = false)
{
    QFont f(u"Arial"_s);
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

// One column of a listing, placed in millimetres from the left margin. `campo` must be one of the
// names given to the TableDataSource, since the detail label finds its value by that name. The
// last column should end within 190: the statement's last one is 171 + 19 = 190.
struct Coluna
{
    double x, largura;
    QString titulo, campo;
    bool direita = false;
};

// A4 portrait within 10 mm margins: a heading band with `titulo` and the
// page number after `pagina`, the column titles, one detail line per row,
// and a footer with "Sistema Vendrix" and `rodape` on its right.
std::unique_ptr<report::Report> listagem(const QString &titulo, const QStringList &linhasDoCabecalho,
                                         const QList<Coluna> &colunas, std::shared_ptr<report::TableDataSource> dados,
                                         const QString &pagina = u"PÁGINA "_s, const QString &rodape = {})
{
    // Millimetres: A4's 210 less the two margins of 10. This is not Constants::Largura, which
    // counts characters of the text document.
    constexpr double Largura = 190;
    auto r = std::make_unique<report::Report>(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    r->info().title = titulo;
    // The report shares ownership of the rows, so they outlive the function that filled them.
    r->setDataSource(std::move(dados));
    const double alturaDoCabecalho = 12 + 5 * linhasDoCabecalho.size();
    report::Band &cab = r->addBand(report::BandKind::PageHeader, u"cabecalho"_s, alturaDoCabecalho + 1);
    cab.addLabel({0, 0, 130, 7}, titulo).setFont(fonte(12, true));
    // The page number is known only while the report is being laid out, so the label takes a
    // function. `pagina` is captured by value because that function runs after this one has
    // returned.
    cab.addLabel({130, 1, 60, 5}, [pagina](const report::Context &c) { return pagina + QString::number(c.page()); })
        .setFont(fonte(8))
        .setAlignment(Qt::AlignRight);
    for (qsizetype i = 0; i < linhasDoCabecalho.size(); ++i)
        cab.addLabel({0, 7 + 5.0 * double(i), Largura, 5}, linhasDoCabecalho[i]).setFont(fonte(8));
    // The loop below fills the heading and the detail band side by side, so a column's title and
    // its values get the same position, width and alignment from one Coluna.
    report::Band &detalhe = r->addBand(report::BandKind::Detail, u"detalhe"_s, 5);
    for (const Coluna &c : colunas) {
        const Qt::Alignment a = c.direita ? Qt::AlignRight : Qt::AlignLeft;
        cab.addLabel({c.x, alturaDoCabecalho - 5, c.largura, 5}, c.titulo).setFont(fonte(8, true)).setAlignment(a);
        detalhe.addLabel({c.x, 0, c.largura, 5}, report::field(c.campo)).setFont(fonte(8)).setAlignment(a);
    }
    cab.addLine({0, alturaDoCabecalho + 0.5}, {Largura, alturaDoCabecalho + 0.5});
    report::Band &pe = r->addBand(report::BandKind::PageFooter, u"rodape"_s, 7);
    pe.addLine({0, 0.5}, {Largura, 0.5});
    pe.addLabel({0, 1.5, 80, 5}, u"Sistema Vendrix"_s).setFont(fonte(8));
    if (!rodape.isEmpty())
        pe.addLabel({80, 1.5, Largura - 80, 5}, rodape).setFont(fonte(8)).setAlignment(Qt::AlignRight);
    return r;
}

// Adds the totals block, one label and value pair per line, right-aligned under a rule. The values
// come already formatted. The height grows with the list: five lines give 3 + 25 = 28 mm, and the
// last label ends at 27.
void resumo(report::Report &r, const QList<QPair<QString, QString>> &linhas)
{
    report::Band &b = r.addBand(report::BandKind::Summary, u"resumo"_s, 3 + 5 * double(linhas.size()));
    b.addLine({0, 0.5}, {190, 0.5});
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        b.addLabel({100, 2 + 5.0 * double(i), 55, 5}, linhas[i].first).setFont(fonte(8, true)).setAlignment(Qt::AlignRight);
        b.addLabel({155, 2 + 5.0 * double(i), 35, 5}, linhas[i].second).setFont(fonte(8, true)).setAlignment(Qt::AlignRight);
    }
}

QString emissao(const QDateTime &quando)
{
    return u"EMISSÃO "_s + quando.toString(u"dd/MM/yyyy hh:mm:ss"_s);
}

} // namespace

// Status and geracom are compared exactly, in capitals. Movimentos delivers them that way; a list
// built elsewhere must do the same, or a lower-case "c" would enter none of the three sums and be
// subtracted in the commission split.
TotaisDaConta TotalizarConta(const QList<MovimentoDaConta> &movimentos)
{
    TotaisDaConta t;
    for (const MovimentoDaConta &m : movimentos) {
        if (m.status == u"C")
            t.credito += m.valor;
        else if (m.status == u"D")
            t.debito += m.valor;
        else if (m.status == u"B")
            t.bloqueado += m.valor;
        // The commission split adds credits and takes away every other kind.
        Currency &grupo = m.geracom == u"S" ? t.comComissao : t.semComissao;
        // A blocked credit is subtracted here although it leaves the balance alone. With a credit
        // of 100 and a blocked credit of 30, both marked "S", comComissao is 70 while saldo is
        // 100.
        grupo += m.status == u"C" ? m.valor : -m.valor;
    }
    t.saldo = t.credito - t.debito;
    return t;
}

// The code alone does not identify a customer, because another company may use the same one.
QString ContasDeClientes::NomeDoCliente(int cdcli, int empcli)
{
    return TextoDaCelula(m_session.scalar(u"SELECT decli FROM t_cli WHERE cdcli = ? AND cdemp = ?"_s, {cdcli, empcli}));
}

// The order by date and then number gives movements of the same moment a fixed sequence, which
// ExtratoDaConta needs for its running balance. Cells are read by position, so a change to the
// SELECT list must be carried into the indexes below.
QList<MovimentoDaConta> ContasDeClientes::Movimentos(int cdcli, int empcli)
{
    QSqlQuery q = m_session.exec(u"SELECT nrlan, cdemp, cdcli, empcli, datapg, histo, valor, status, codusu, geracom "
                                 "FROM t_debcrecli WHERE cdcli = ? AND empcli = ? ORDER BY datapg, nrlan"_s,
                                 {cdcli, empcli});
    QList<MovimentoDaConta> lista;
    while (q.next()) {
        MovimentoDaConta m;
        m.nrlan = q.value(0).toInt();
        m.cdemp = q.value(1).toInt();
        m.cdcli = q.value(2).toInt();
        m.empcli = q.value(3).toInt();
        m.datapg = dataHora(q.value(4));
        m.histo = TextoDaCelula(q.value(5));
        m.valor = Currency::fromVariant(q.value(6));
        // Capitals here let debito(), TotalizarConta and Salvar compare with "C", "D" and "B"
        // directly.
        m.status = TextoDaCelula(q.value(7)).toUpper();
        m.codusu = TextoDaCelula(q.value(8));
        m.geracom = TextoDaCelula(q.value(9)).toUpper();
        lista << m;
    }
    q.finish();
    return lista;
}

// A number of zero or less marks a new movement. The two status rights concern existing movements
// only, since a new one has no earlier status to leave; the date right applies to both. The checks
// stop at the first failure, so their order decides which message the user sees.
void ContasDeClientes::ConferirDireitos(const MovimentoDaConta &m, const QString &statusAnterior, QDate hoje) const
{
    const bool novo = m.nrlan <= 0;
    if (novo)
        m_direitos.exigir(DireitosDaConta::Incluir, u"incluir lançamentos"_s);
    if (!novo && m.status == u"C" && statusAnterior == u"D" && !m_direitos.possui(DireitosDaConta::Alterar))
        throw Error(u"Você não tem permissão para alterar este status para crédito!!!"_s);
    if (!novo && m.status == u"C" && statusAnterior == u"B" && !m_direitos.possui(DireitosDaConta::Desbloquear))
        throw Error(u"Você não tem permissão para desbloquear este crédito!!!"_s);
    if (m.datapg.date() != hoje && !m_direitos.possui(DireitosDaConta::AlterarData))
        throw Error(u"Usuário sem permissão para alterar a data do lançamento."_s);
}

// Works on the caller's movement: the text fields are normalised in place and a new movement
// receives its number. The rights are checked before the fields, and nothing is written until both
// have passed.
int ContasDeClientes::Salvar(MovimentoDaConta &m, const QString &statusAnterior, QDate hoje)
{
    ConferirDireitos(m, statusAnterior, hoje);
    const bool novo = m.nrlan <= 0;
    if (m.cdcli <= 0)
        throw Error(u"Selecione o Cliente para inserção!"_s);
    if (!m.datapg.isValid())
        throw Error(u"Data inválida"_s);
    // Amounts are stored positive; whether one adds or subtracts comes from the status alone.
    if (m.valor.isZero() || m.valor.isNegative())
        throw Error(u"Informe o valor do lançamento!"_s);
    if (m.status != u"C" && m.status != u"D" && m.status != u"B")
        throw Error(u"Informe a situação do lançamento!"_s);
    m.histo = m.histo.trimmed().toUpper();
    // Anything other than exactly "N" is stored as "S", an empty value included.
    m.geracom = m.geracom == u"N" ? u"N"_s : u"S"_s;
    // This is a piece of SQL, not a value, so it is spliced into the statement through %1 while
    // the rest is bound.
    const QString agora = m_session.dialect().now();
    // Shared by the INSERT and the UPDATE, so both must name these eight columns in this order.
    // The INSERT puts cdemp in front of them, and the UPDATE adds nrlan and cdemp behind them for
    // its WHERE.
    const QVariantList valores{m.empcli, m.cdcli, procedures::sql::bind(m.datapg), m.histo, m.valor.toVariant(),
                               m.status, m.codusu.trimmed(), m.geracom};
    Transaction tx(m_session);
    if (novo) {
        m.nrlan = m_session
                      .scalar(u"INSERT INTO t_debcrecli (cdemp, empcli, cdcli, datapg, histo, valor, status, codusu, "
                              "geracom, dataalteracao) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, %1) RETURNING nrlan"_s.arg(agora),
                              QVariantList{m.cdemp} + valores)
                      .toInt();
    } else if (m_session.command(u"UPDATE t_debcrecli SET empcli = ?, cdcli = ?, datapg = ?, histo = ?, valor = ?, "
                                 "status = ?, codusu = ?, geracom = ?, dataalteracao = %1 "
                                 "WHERE nrlan = ? AND cdemp = ?"_s.arg(agora),
                                 valores + QVariantList{m.nrlan, m.cdemp})
               != 1) {
        // No row matched the number within that company, for instance because it was deleted while
        // being edited. Throwing here skips the commit.
        throw Error(u"O lançamento %1 não existe mais."_s.arg(m.nrlan));
    }
    tx.commit();
    return m.nrlan;
}

// The company is part of the condition, so a number belonging to another cdemp is left alone. The
// row count is not looked at: deleting a movement that is already gone passes silently.
void ContasDeClientes::Excluir(int nrlan, int cdemp)
{
    m_session.command(u"DELETE FROM t_debcrecli WHERE nrlan = ? AND cdemp = ?"_s, {nrlan, cdemp});
}

QStringList ContasDeClientes::CidadesComMovimento()
{
    // The list shows each city as the filter compares it: without the
    // blanks a typed or imported name may carry around it.
    QSqlQuery q = m_session.exec(u"SELECT DISTINCT TRIM(c.cidcli) FROM t_cli c JOIN t_debcrecli d ON d.cdcli = c.cdcli "
                                 "AND d.empcli = c.cdemp WHERE c.cidcli IS NOT NULL AND TRIM(c.cidcli) <> '' "
                                 "ORDER BY 1"_s);
    QStringList cidades;
    while (q.next())
        cidades << TextoDaCelula(q.value(0));
    q.finish();
    // DISTINCT compares the database's values; this drops names that coincide only once they are
    // read as text. The first of each is kept, so the order stays.
    cidades.removeDuplicates();
    return cidades;
}

QList<SaldoDoCliente> ContasDeClientes::ConsultaGeral(const QString &cidade)
{
    // Sums by kind in one pass, so equal amounts are each counted; each row
    // carries the company of its account, which opens it on the first tab.
    QString sql = u"SELECT c.cdcli, c.decli, c.dddcli, c.fonecli, "
                  "SUM(CASE WHEN d.status = 'C' THEN d.valor ELSE 0 END), "
                  "SUM(CASE WHEN d.status = 'D' THEN d.valor ELSE 0 END), "
                  "SUM(CASE WHEN d.status = 'B' THEN d.valor ELSE 0 END), c.cdemp "
                  "FROM t_debcrecli d JOIN t_cli c ON c.cdcli = d.cdcli AND c.cdemp = d.empcli "_s;
    QVariantList valores;
    // A blank city means all of them, customers without a city included.
    if (!cidade.trimmed().isEmpty()) {
        sql += u"WHERE TRIM(c.cidcli) = ? "_s;
        valores << cidade.trimmed();
    }
    // Grouping by code and company keeps two accounts apart when two companies use the same
    // customer code. The name and phone columns are listed because they are selected without an
    // aggregate.
    sql += u"GROUP BY c.cdcli, c.cdemp, c.decli, c.dddcli, c.fonecli ORDER BY c.decli, c.cdcli, c.cdemp"_s;
    QSqlQuery q = m_session.exec(sql, valores);
    QList<SaldoDoCliente> lista;
    while (q.next()) {
        SaldoDoCliente s;
        s.cdcli = q.value(0).toInt();
        s.nome = TextoDaCelula(q.value(1));
        s.ddd = TextoDaCelula(q.value(2));
        s.fone = TextoDaCelula(q.value(3));
        s.credito = Currency::fromVariant(q.value(4));
        s.debito = Currency::fromVariant(q.value(5));
        s.bloqueado = Currency::fromVariant(q.value(6));
        s.empcli = q.value(7).toInt();
        s.saldo = s.credito - s.debito;
        // The three sums are tested, not the balance: an account with 50 in credits and 50 in
        // debits stays in the list with a balance of zero.
        if (s.credito.isZero() && s.debito.isZero() && s.bloqueado.isZero())
            continue;
        lista << s;
    }
    q.finish();
    return lista;
}

QList<CreditoGerado> ContasDeClientes::CreditosGerados(const FiltroDosCreditos &f)
{
    // The constant condition lets each filter below append its own AND, whichever others are set.
    // Each one must add its text and its value together, since the placeholders are filled in
    // order.
    QString sql = u"SELECT d.cdcli, c.decli, d.datapg, d.histo, d.valor, d.status, d.codusu FROM t_debcrecli d "
                  "JOIN t_cli c ON c.cdcli = d.cdcli AND c.cdemp = d.empcli WHERE 1 = 1"_s;
    QVariantList v;
    if (!f.usuario.trimmed().isEmpty()) {
        sql += u" AND d.codusu = ?"_s;
        v << f.usuario.trimmed();
    }
    if (f.inicio.isValid()) {
        // From the first day's midnight, bound as the day alone: the exchange
        // and the sale write their credits' day without a time, a text that
        // SQLite would put before "day 00:00:00".
        sql += u" AND d.datapg >= ?"_s;
        v << procedures::sql::bindDate(f.inicio);
    }
    if (!f.status.trimmed().isEmpty()) {
        sql += u" AND d.status = ?"_s;
        v << f.status.trimmed();
    }
    if (f.fim.isValid()) {
        sql += u" AND d.datapg <= ?"_s;
        // The last day counts in full: a movement at 15:30 on `fim` is included, which a bound at
        // midnight would leave out.
        v << procedures::sql::bind(QDateTime(f.fim, QTime(23, 59, 59)));
    }
    sql += u" ORDER BY d.datapg, d.cdcli"_s;
    QSqlQuery q = m_session.exec(sql, v);
    QList<CreditoGerado> lista;
    while (q.next()) {
        CreditoGerado c;
        c.cdcli = q.value(0).toInt();
        c.decli = TextoDaCelula(q.value(1));
        c.datapg = dataHora(q.value(2));
        c.histo = TextoDaCelula(q.value(3));
        c.valor = Currency::fromVariant(q.value(4));
        c.status = TextoDaCelula(q.value(5));
        c.codusu = TextoDaCelula(q.value(6));
        lista << c;
    }
    q.finish();
    return lista;
}

QStringList ContasDeClientes::UsuariosAtivos()
{
    QSqlQuery q = m_session.exec(u"SELECT cdusu FROM t_users WHERE ativo = 'S' ORDER BY cdusu"_s);
    QStringList l;
    while (q.next())
        l << TextoDaCelula(q.value(0));
    q.finish();
    return l;
}

// Reads the movement back from the table, so it must have been saved first. The LEFT JOIN still
// finds it when its customer is no longer in t_cli; name and address then come out blank.
QStringList ContasDeClientes::DocumentoDeCredito(int nrlan, const QString &empresa, const QString &usuario, QDate hoje)
{
    QSqlQuery q = m_session.exec(u"SELECT d.cdcli, c.decli, c.endcli, c.baicli, c.cidcli, c.estcli, d.valor, d.histo "
                                 "FROM t_debcrecli d LEFT JOIN t_cli c ON c.cdcli = d.cdcli AND c.cdemp = d.empcli "
                                 "WHERE d.nrlan = ?"_s,
                                 {nrlan});
    if (!q.next())
        throw Error(u"O lançamento %1 não foi encontrado."_s.arg(nrlan));
    const QString cdcli = q.value(0).toString(), nome = TextoDaCelula(q.value(1)), rua = TextoDaCelula(q.value(2)),
                  bairro = TextoDaCelula(q.value(3)), cidade = TextoDaCelula(q.value(4)), uf = TextoDaCelula(q.value(5)), histo = TextoDaCelula(q.value(7));
    const Currency valor = Currency::fromVariant(q.value(6));
    q.finish();
    using namespace Constants;
    // DC2 is made a string so that it can begin a concatenation and also stand alone as an
    // otherwise blank line.
    const QString dc2(DC2), traco(Largura, u'-');
    QStringList l;
    l << dc2 + SO + u"       DOCUMENTO DE CREDITO : "_s + QString::number(nrlan);
    l << dc2;
    l << dc2 + SO + empresa;
    l << dc2 + SO + QString(30, u' ') + hoje.toString(u"dd/MM/yyyy"_s);
    l << traco << dc2;
    l << u"CLIENTE  : "_s + cdcli + u' ' + nome;
    l << u"ENDERECO : "_s + rua + u" - BAIRRO : "_s + bairro;
    l << u"CIDADE   : "_s + cidade + u" - "_s + uf;
    l << dc2 << traco;
    l << dc2 + SO + u"                      VALOR : "_s + valor.toString(2) + ESC;
    l << traco;
    l << u"HISTORICO: "_s + histo;
    l << traco;
    l << u"USUARIO  : "_s + usuario;
    l << dc2 << dc2 << dc2;
    // Both lines fill the 80 columns, 54 + 24 + 2 and 56 + 19 + 5, which sets the caption under
    // the signature rule. A longer caption needs its padding reduced to match.
    l << QString(54, u' ') + QString(24, u'-') + QString(2, u' ');
    l << QString(56, u' ') + u"ASSINATURA DO CAIXA"_s + QString(5, u' ');
    l << dc2 << dc2 << dc2;
    l << SI + u"1a. via - Controle da Loja"_s;
    l << dc2 + traco;
    l << dc2 << dc2 << dc2;
    return l;
}

// Two balances appear here. The running column uses credito(), which counts blocked credits, while
// the free balance leaves them out. A credit of 100, a blocked credit of 40 and a debit of 30 run
// 100, 140, 110; the summary then shows a difference of 110, 40 blocked and 70 free.
std::unique_ptr<report::Report> ExtratoDaConta(const QString &cliente, const QList<MovimentoDaConta> &movimentos,
                                               const QDateTime &quando)
{
    auto dados = std::make_shared<report::TableDataSource>(
        QStringList{u"data"_s, u"usuario"_s, u"histo"_s, u"credito"_s, u"debito"_s, u"saldo"_s});
    Currency corrente, creditos, debitos;
    for (const MovimentoDaConta &m : movimentos) {
        corrente += m.credito() - m.valorDebito();
        creditos += m.credito();
        debitos += m.valorDebito();
        // Values follow the order of the names given to the data source above. Amounts go in as
        // finished text with two decimals.
        dados->addRow({m.datapg.toString(u"dd/MM/yyyy"_s), m.codusu, m.histo, m.credito().toString(2),
                       m.valorDebito().toString(2), corrente.toString(2)});
    }
    const TotaisDaConta t = TotalizarConta(movimentos);
    auto r = listagem(u"CONTA CORRENTE DE CLIENTES"_s, {u"CLIENTE "_s + cliente, emissao(quando)},
                      {{0, 20, u"DATA"_s, u"data"_s},
                       {21, 20, u"USUARIO"_s, u"usuario"_s},
                       {42, 88, u"HISTORICO"_s, u"histo"_s},
                       {131, 19, u"CREDITO"_s, u"credito"_s, true},
                       {151, 19, u"DEBITO"_s, u"debito"_s, true},
                       {171, 19, u"SALDO"_s, u"saldo"_s, true}},
                      dados);
    resumo(*r, {{u"CREDITOS"_s, creditos.toString(2)},
                {u"DEBITOS"_s, debitos.toString(2)},
                {u"DIFERENÇA"_s, (creditos - debitos).toString(2)},
                {u"CREDITOS BLOQUEADOS"_s, t.bloqueado.toString(2)},
                {u"SALDO LIBERADO"_s, t.saldo.toString(2)}});
    return r;
}

// The totals are added up from the rows received, so a list limited to one city gets that city's
// totals. Blocked credits have their own column and total and are not part of SALDO.
std::unique_ptr<report::Report> RelatorioDeSaldos(const QList<SaldoDoCliente> &saldos, const QDateTime &quando)
{
    auto dados = std::make_shared<report::TableDataSource>(
        QStringList{u"cdcli"_s, u"nome"_s, u"ddd"_s, u"fone"_s, u"saldo"_s, u"blq"_s});
    Currency saldo, bloqueado;
    for (const SaldoDoCliente &s : saldos) {
        saldo += s.saldo;
        bloqueado += s.bloqueado;
        dados->addRow({s.cdcli, s.nome, s.ddd, s.fone, s.saldo.toString(2), s.bloqueado.toString(2)});
    }
    auto r = listagem(u"RELATÓRIO - SALDOS DE CLIENTES"_s, {emissao(quando)},
                      {{0, 18, u"CÓDIGO"_s, u"cdcli"_s},
                       {19, 90, u"NOME"_s, u"nome"_s},
                       {110, 10, u"DDD"_s, u"ddd"_s},
                       {121, 25, u"FONE"_s, u"fone"_s},
                       {147, 21, u"SALDO"_s, u"saldo"_s, true},
                       {169, 21, u"CRED BLOQ"_s, u"blq"_s, true}},
                      dados);
    resumo(*r, {{u"CRED BLOQ"_s, bloqueado.toString(2)}, {u"SALDO"_s, saldo.toString(2)}});
    return r;
}

// The filter only supplies the period for the heading; no row is left out here. It should be the
// one the list was fetched with, or the heading would name another period. An open end prints as
// nothing, because an invalid QDate formats as an empty string.
std::unique_ptr<report::Report> RelatorioDosCreditos(const QList<CreditoGerado> &creditos, const FiltroDosCreditos &f,
                                                     const QString &empresa, const QDateTime &quando)
{
    auto dados = std::make_shared<report::TableDataSource>(
        QStringList{u"data"_s, u"cdcli"_s, u"valor"_s, u"decli"_s, u"st"_s, u"usuario"_s, u"histo"_s});
    // Debits and blocked credits print with the same positive amount as credits, and only the ST
    // column tells them apart; this listing carries no total.
    for (const CreditoGerado &c : creditos)
        dados->addRow({c.datapg.toString(u"dd/MM/yyyy"_s), c.cdcli, c.valor.toString(2), c.decli, c.status, c.codusu,
                       c.histo});
    auto r = listagem(u"Relatório de Saldos de Clientes"_s,
                      {u"Período de: "_s + f.inicio.toString(u"dd/MM/yyyy"_s) + u" Até "_s
                           + f.fim.toString(u"dd/MM/yyyy"_s),
                       empresa},
                      {{0, 18, u"Data"_s, u"data"_s},
                       {19, 14, u"Código"_s, u"cdcli"_s},
                       {34, 20, u"Valor"_s, u"valor"_s, true},
                       {56, 60, u"Razão Social"_s, u"decli"_s},
                       {117, 7, u"ST"_s, u"st"_s},
                       {125, 18, u"Usuário"_s, u"usuario"_s},
                       {144, 46, u"Histórico"_s, u"histo"_s}},
                      dados, u"Página# "_s, u"Impresso em: "_s + quando.toString(u"dd/MM/yyyy hh:mm:ss"_s));
    return r;
}

} // namespace vx::registers
