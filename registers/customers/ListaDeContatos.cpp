/*
 * Builds the SQL that lists telemarketing contacts, turns the rows into display-ready lines and
 * lays such lines out as a printed report. Consultar and Consultores start from the same
 * contact-to-user join and append the visibility clause, so a user's view limits both the list and
 * the choice of consultants. Conditions are gathered as text with "?" marks while their values go
 * into a parallel list, and the two must grow in the same order. The report runs no query: it
 * prints the lines handed to it, such as those from Consultar.
 */
#include "registers/customers/ListaDeContatos.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/orm/Record.h"
#include "core/procedures/SqlSupport.h"
#include "core/report/DataSource.h"
#include "core/report/Report.h"

#include <QFont>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// A NULL column becomes an invalid QDateTime, which is why the callers test isValid() before using
// a date.
QDateTime dataHora(const QVariant &v)
{
    return v.isNull() ? QDateTime() : orm::convertTo(orm::ValueType::DateTime, v).toDateTime();
}

// Consultar and NomeDoTelefone strip the hyphens from the column in SQL as well, so "3333-4444"
// and "33334444" find each other.
QString semHifen(const QString &t)
{
    return QString(t).remove(u'-').trimmed();
}

// The contacts carry the login in capitals, as they are saved; the users'
// register keeps it as it was typed there.
QString comOUsuario(const Session &s)
{
    // The LEFT JOIN keeps contacts whose login has no user row; an inner join would drop them from
    // the list. The alias u is needed by the sector condition in visibilidade.
    return u" FROM t_contato c LEFT JOIN t_users u ON "_s + s.dialect().ciEquals(u"TRIM(u.cdusu)"_s, u"TRIM(c.codusu)"_s);
}

} // namespace

// The rescheduled status is tested first, so an "R" line stays blue however late it is. An open
// "A" line turns red from the third day overdue: dias 2 gives no colour, dias 3 gives red. Other
// lines get an invalid QColor.
QColor LinhaDoContato::Cor() const
{
    if (st == u"R")
        return Qt::blue;
    if (dias > 2 && st == u"A")
        return Qt::red;
    return {};
}

// Returns the condition and appends its values in one go, so the text must be added to the SQL at
// the point that matches the values' place in the list. "todas" wins over "mesmoSetor"; with
// neither, a contact shows when the user is its codusu or the operator is its operador. By sector,
// a contact without a matching user has a NULL sector and is left out.
QString ListaDeContatos::visibilidade(QVariantList &valores) const
{
    if (m_visao.todas)
        return {};
    if (m_visao.mesmoSetor) {
        valores << m_visao.setor.trimmed();
        return u" AND "_s + m_session.dialect().ciEquals(u"TRIM(u.setor)"_s, u"?"_s);
    }
    valores << m_visao.usuario.trimmed() << m_visao.operador.trimmed();
    return u" AND ("_s + m_session.dialect().ciEquals(u"TRIM(c.codusu)"_s, u"?"_s) + u" OR "_s
           + m_session.dialect().ciEquals(u"TRIM(c.operador)"_s, u"?"_s) + u")"_s;
}

QList<LinhaDoContato> ListaDeContatos::Consultar(const FiltroDosContatos &f, QDate hoje)
{
    QVariantList v;
    // The column order is a contract with the reading loop below, which goes by position: 0 to 3
    // are numbers, 4 to 21 texts, 22 to 24 dates. "WHERE 1 = 1" lets the conditions that follow
    // begin with AND.
    QString sql = u"SELECT c.cdcont, c.cdemp, c.nrorc, c.emporc, c.decont, c.dddcont, c.fonecont, c.emailcont, c.obscont, "
                  "c.porquem, c.codusu, c.cidade, c.uf, c.st, c.celular, c.loja, c.motivo, c.hragend, c.operador, "
                  "c.grupocli, c.midia, c.status, c.dtretorno, c.dtcontato, c.nvhora"_s
                  + comOUsuario(m_session) + u" WHERE 1 = 1"_s;
    // A quote's contacts are the quote's, whoever took them.
    if (f.nrorc <= 0)
        sql += visibilidade(v);
    // The expression goes into the SQL as it is, so it must be a literal from this code; only the
    // typed value is bound. A blank value adds no condition.
    const auto igual = [&](const char *expr, const QString &valor) {
        if (!valor.trimmed().isEmpty()) {
            sql += u" AND "_s + QLatin1StringView(expr) + u" = ?"_s;
            v << valor.trimmed();
        }
    };
    // Names and logins are saved in capitals, cities as registered: what is
    // typed finds them whatever its case.
    const auto contem = [&](const char *coluna, const QString &valor) {
        if (!valor.trimmed().isEmpty()) {
            sql += u" AND "_s + m_session.dialect().ciLike(QLatin1StringView(coluna), u"?"_s) + u" ESCAPE '\\'"_s;
            v << LikeContendo(valor);
        }
    };
    // Unlike contem, this uses the plain LIKE, so whether case matters is up to the database.
    const auto padrao = [&](const char *coluna, const QString &valor) {
        if (!valor.trimmed().isEmpty()) {
            sql += u" AND "_s + QLatin1StringView(coluna) + u" LIKE ? ESCAPE '\\'"_s;
            v << EscaparLike(valor.trimmed());
        }
    };
    if (!f.cidade.trimmed().isEmpty()) {
        sql += u" AND "_s + m_session.dialect().ciEquals(u"TRIM(c.cidade)"_s, u"?"_s);
        v << f.cidade.trimmed();
    }
    if (!f.empresa.trimmed().isEmpty()) {
        sql += u" AND c.cdemp = ?"_s;
        // Text that is no whole number converts to 0, so the filter then looks for company 0
        // rather than being ignored.
        v << f.empresa.trimmed().toInt();
    }
    igual("REPLACE(TRIM(c.fonecont), '-', '')", semHifen(f.fone));
    igual("REPLACE(TRIM(c.celular), '-', '')", semHifen(f.celular));
    contem("c.loja", f.loja);
    contem("c.decont", f.nome);
    if (!f.consultor.trimmed().isEmpty()) {
        sql += u" AND ("_s + m_session.dialect().ciLike(u"c.codusu"_s, u"?"_s) + u" ESCAPE '\\' OR "_s
               + m_session.dialect().ciLike(u"c.operador"_s, u"?"_s) + u" ESCAPE '\\')"_s;
        // The same text is bound twice, once for codusu and once for operador.
        v << EscaparLike(f.consultor.trimmed()) << EscaparLike(f.consultor.trimmed());
    }
    padrao("c.midia", f.midia);
    padrao("c.status", f.status);
    padrao("c.grupocli", f.grupo);
    padrao("c.motivo", f.motivo);
    if (f.inicio.isValid()) {
        // Open contacts pass the start date whatever their own date, so overdue ones stay in the
        // list. The end date below still applies to them.
        sql += u" AND (COALESCE(c.dtretorno, c.nvhora) >= ? OR c.st = 'A')"_s;
        v << procedures::sql::bind(QDateTime(f.inicio, QTime(0, 0)));
    }
    if (f.fim.isValid()) {
        // The bound runs to 23:59:59 to take in the whole last day. A contact whose compared date
        // is NULL fails the test and drops out.
        sql += f.fimPeloRetorno ? u" AND c.dtretorno <= ?"_s : u" AND c.dtcontato <= ?"_s;
        v << procedures::sql::bind(QDateTime(f.fim, QTime(23, 59, 59)));
    }
    igual("c.st", f.st);
    if (f.nrorc > 0) {
        sql += u" AND c.nrorc = ? AND c.emporc = ?"_s;
        v << f.nrorc << f.emporc;
    }
    QSqlQuery q = m_session.exec(sql + u" ORDER BY c.dtretorno, c.cdcont"_s, v);
    QList<LinhaDoContato> l;
    while (q.next()) {
        LinhaDoContato c;
        c.cdcont = q.value(0).toInt();
        c.cdemp = q.value(1).toInt();
        c.nrorc = q.value(2).toInt();
        c.emporc = q.value(3).toInt();
        // The pointers follow the SELECT from column 4 to 21. A text column added or moved there
        // must be changed here, in the loop's 18 and in the date positions after it.
        QString *textos[] = {&c.decont,  &c.dddcont, &c.fonecont, &c.emailcont, &c.obscont, &c.porQuem, &c.codusu,
                             &c.cidade,  &c.uf,      &c.st,       &c.celular,   &c.loja,    &c.motivo,  &c.hrAgend,
                             &c.operador, &c.grupocli, &c.midia, &c.status};
        for (int i = 0; i < 18; ++i)
            *textos[i] = q.value(4 + i).toString().trimmed();
        c.dtRetorno = dataHora(q.value(22));
        c.dtContato = dataHora(q.value(23));
        // The return day is the one stored: a contact without one is not
        // overdue by the moment it was put off to.
        c.nvHora = dataHora(q.value(24));
        if (!c.nvHora.isValid())
            c.nvHora = c.dtRetorno;
        if (c.hrAgend.isEmpty() && c.dtRetorno.isValid())
            c.hrAgend = c.dtRetorno.time().toString(u"hh:mm"_s);
        if (c.operador.isEmpty())
            c.operador = c.codusu;
        // Whole days past the return date, the time of day ignored: a return on the 10th seen on
        // the 13th gives 3. A return today, later or missing gives 0.
        c.dias = c.dtRetorno.isValid() && c.dtRetorno.date() < hoje ? int(c.dtRetorno.date().daysTo(hoje)) : 0;
        l << c;
    }
    q.finish();
    return l;
}

QStringList ListaDeContatos::Consultores(QDate inicio, QDate fim)
{
    QVariantList v;
    QString periodo;
    if (inicio.isValid() && fim.isValid()) {
        // Applies only when both dates are valid. The brackets let open contacts skip the start
        // date but not the end date.
        periodo = u" AND ((c.dtretorno >= ? OR c.st = 'A') AND c.dtretorno <= ?)"_s;
        v << procedures::sql::bind(QDateTime(inicio, QTime(0, 0))) << procedures::sql::bind(QDateTime(fim, QTime(23, 59, 59)));
    }
    QVariantList v1;
    const QString vis1 = visibilidade(v1);
    // Visibility values come before the period's, as in the SQL. The operator half of the UNION
    // repeats both clauses, so it needs the whole set again.
    QVariantList todos = v1 + v;
    QString sql = u"SELECT DISTINCT TRIM(c.codusu)"_s + comOUsuario(m_session) + u" WHERE c.codusu IS NOT NULL"_s
                  + vis1 + periodo;
    if (!periodo.isEmpty()) {
        sql += u" UNION SELECT DISTINCT TRIM(c.operador)"_s + comOUsuario(m_session) + u" WHERE c.operador IS NOT NULL"_s
               + vis1 + periodo;
        todos += v1 + v;
    }
    QSqlQuery q = m_session.exec(sql + u" ORDER BY 1"_s, todos);
    // The list opens with an empty choice, and the contains() test keeps a blank login from adding
    // a second one.
    QStringList l{QString()};
    while (q.next())
        if (!l.contains(q.value(0).toString()))
            l << q.value(0).toString();
    q.finish();
    return l;
}

QStringList ListaDeContatos::Motivos(QDate inicio, QDate fim)
{
    // A missing date is replaced by a far limit, 1901 or 2100, so the same BETWEEN serves an open
    // period. Contacts without a return date never match.
    QSqlQuery q = m_session.exec(
        u"SELECT DISTINCT TRIM(motivo) FROM t_contato WHERE motivo IS NOT NULL AND dtretorno BETWEEN ? AND ? ORDER BY 1"_s,
        {procedures::sql::bind(QDateTime(inicio.isValid() ? inicio : QDate(1901, 1, 1), QTime(0, 0))),
         procedures::sql::bind(fim.isValid() ? QDateTime(fim, QTime(23, 59, 59)) : QDateTime(QDate(2100, 12, 31), QTime(0, 0)))});
    QStringList l{QString()};
    while (q.next())
        l << q.value(0).toString();
    q.finish();
    return l;
}

QString ListaDeContatos::NomeDoTelefone(const QString &fone)
{
    const QString f = semHifen(fone);
    // Without this return, an empty number would match contacts stored with a blank phone.
    if (f.isEmpty())
        return {};
    QVariant n = m_session.scalar(
        u"SELECT decont FROM t_contato WHERE REPLACE(TRIM(fonecont), '-', '') = ? ORDER BY cdcont"_s, {f});
    // The customers are asked only when the contacts gave no value; a name found among the
    // contacts wins.
    if (!n.isValid())
        n = m_session.scalar(u"SELECT decli FROM t_cli WHERE REPLACE(TRIM(fonecli), '-', '') = ? ORDER BY cdcli"_s, {f});
    return n.toString().trimmed();
}

std::unique_ptr<report::Report> ListaDeContatos::Relatorio(const QList<LinhaDoContato> &linhas, QDate inicio, QDate fim,
                                                          const QImage &logotipo)
{
    auto dados = std::make_shared<report::TableDataSource>(
        QStringList{u"data"_s, u"retorno"_s, u"tp"_s, u"operador"_s, u"cliente"_s, u"contato"_s, u"obs"_s});
    int reagendados = 0;
    for (const LinhaDoContato &c : linhas) {
        reagendados += c.st == u"R" ? 1 : 0;
        // The values must follow the field names given to the data source above: "operador" prints
        // codusu, "cliente" prints loja and "contato" prints decont.
        dados->addRow({c.dtContato.toString(u"dd/MM/yyyy"_s), c.dtRetorno.toString(u"dd/MM/yyyy"_s), c.porQuem, c.codusu,
                       c.loja, c.decont, c.obscont});
    }
    auto r = std::make_unique<report::Report>(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    r->info().title = u"RELATÓRIO DO TELEMARKETING"_s;
    // The rows are filled in before this line because the move leaves dados empty.
    r->setDataSource(std::move(dados));
    QFont titulo(u"Arial"_s), letra(u"Arial"_s), negrito(u"Arial"_s);
    titulo.setPointSize(12);
    titulo.setBold(true);
    letra.setPointSize(8);
    negrito.setPointSize(8);
    negrito.setBold(true);
    report::Band &cab = r->addBand(report::BandKind::PageHeader, u"cabecalho"_s, 20);
    cab.addLabel({0, 0, 160, 7}, u"RELATÓRIO DO TELEMARKETING"_s).setFont(titulo);
    if (!logotipo.isNull())
        cab.addImage({162, 0, 28, 13}).setImage(logotipo);
    cab.addLabel({0, 7, 160, 5}, u"PERÍODO DE : "_s + inicio.toString(u"dd/MM/yyyy"_s) + u" - "_s + fim.toString(u"dd/MM/yyyy"_s))
        .setFont(letra);
    // Columns are set one unit apart and end at 138 + 52 = 190, the A4 width of 210 less the two
    // margins of 10. Widening one means shifting those after it.
    const struct
    {
        double x, largura;
        const char16_t *titulo, *campo;
    } colunas[] = {{0, 20, u"DATA", u"data"},         {21, 20, u"RETORNO", u"retorno"}, {42, 8, u"TP", u"tp"},
                   {51, 30, u"OPERADOR", u"operador"}, {82, 55, u"CLIENTE", u"cliente"}, {138, 52, u"CONTATO", u"contato"}};
    report::Band &det = r->addBand(report::BandKind::Detail, u"detalhe"_s, 9);
    // One pass places the heading in the page header and its field in the detail band at the same
    // x, which keeps them aligned.
    for (const auto &c : colunas) {
        cab.addLabel({c.x, 14, c.largura, 5}, QString::fromUtf16(c.titulo)).setFont(negrito);
        det.addLabel({c.x, 0, c.largura, 4}, report::field(QString::fromUtf16(c.campo))).setFont(letra);
    }
    det.addLabel({0, 4.5, 10, 4}, u"Obs:"_s).setFont(negrito);
    det.addLabel({11, 4.5, 179, 4}, report::field(u"obs"_s)).setFont(letra);
    cab.addLine({0, 19.5}, {190, 19.5});
    report::Band &resumo = r->addBand(report::BandKind::Summary, u"resumo"_s, 8);
    resumo.addLabel({0, 2, 90, 5}, u"Ligações: "_s + QString::number(linhas.size())).setFont(negrito);
    resumo.addLabel({100, 2, 90, 5}, u"Reagendados: "_s + QString::number(reagendados)).setFont(negrito);
    return r;
}

} // namespace vx::registers
