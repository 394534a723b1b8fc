/*
 * Keeps the telephone contacts of t_agenda as one user may see them, and lays a list of them out
 * as lines for a matrix printer or as a report. Reading, changing and deleting all carry the
 * condition of Visiveis, so another user's private contact is neither shown nor touched. Listar
 * and Pesquisar share ler; LinhasMatriciais and Relatorio work only on the entries they are given.
 */
#include "registers/customers/AgendaDeTelefones.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/report/DataSource.h"
#include "core/report/Report.h"
#include "core/util/Celulas.h"
#include "core/util/Error.h"

#include <QFont>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

namespace Constants {
constexpr int EntradasPorPagina = 50;
constexpr int LarguraDaRegua = 133;
// ASCII control characters: SI (15), which matrix printers take as the switch to condensed print,
// and FF (12), which ejects the page.
constexpr QChar Condensado(15), SaltoDePagina(12);
} // namespace Constants

// Blanks up to the width plus one: every column is followed by at least one
// blank, and a longer value is not cut by the filling.
QString preenche(const QString &t, int largura)
{
    // With width 10, a value of 7 characters is filled to 11, while one of 12 becomes 13 and
    // pushes the columns after it to the right.
    return t.size() > largura ? t + u' ' : t.leftJustified(largura + 1, u' ');
}

} // namespace

QString AgendaDeTelefones::Visiveis(const Dialect &dialeto)
{
    // A null pubsn counts as public. The outer brackets are needed because callers join further
    // conditions with AND, which binds tighter than OR. The text holds one placeholder, for which
    // each caller must pass the trimmed user at the matching position.
    return u"(COALESCE(pubsn, 'S') <> 'N' OR "_s + dialeto.ciEquals(u"TRIM(usuario)"_s, u"?"_s) + u")"_s;
}

QList<EntradaDaAgenda> AgendaDeTelefones::ler(const QString &condicao, const QVariantList &valores)
{
    // The user comes first among the values because Visiveis stands first in the WHERE; `condicao`
    // is appended as it is and so has to begin with " AND".
    QSqlQuery q = m_session.exec(u"SELECT registro, cdemp, nome, fone, fone2, fone3, email, obs1, obs2, obs3, obs4, pubsn, "
                                 "usuario, tp FROM t_agenda WHERE "_s
                                     + Visiveis(m_session.dialect()) + condicao + u" ORDER BY nome, registro"_s,
                                 QVariantList{m_usuario.trimmed()} + valores);
    QList<EntradaDaAgenda> l;
    while (q.next()) {
        EntradaDaAgenda e;
        e.registro = q.value(0).toInt();
        e.cdemp = q.value(1).toInt();
        e.nome = TextoDaCelula(q.value(2));
        e.fone = TextoDaCelula(q.value(3));
        e.fone2 = TextoDaCelula(q.value(4));
        e.fone3 = TextoDaCelula(q.value(5));
        e.email = TextoDaCelula(q.value(6));
        for (int i = 0; i < 4; ++i)
            e.obs[i] = TextoDaCelula(q.value(7 + i));
        e.privado = TextoDaCelula(q.value(11)) == u"N";
        e.usuario = TextoDaCelula(q.value(12));
        e.tp = TextoDaCelula(q.value(13));
        l << e;
    }
    q.finish();
    return l;
}

QList<EntradaDaAgenda> AgendaDeTelefones::Listar()
{
    return ler({}, {});
}

QList<EntradaDaAgenda> AgendaDeTelefones::Pesquisar(const QString &t)
{
    if (t.trimmed().isEmpty())
        return Listar();
    const QString e = EscaparLike(t);
    // Text typed with a leading blank is looked for anywhere in the name, other text only at its
    // start: "sil" finds "SILVA", " sil" also "MARIA SILVA".
    const QString nome = t.startsWith(u' ') ? u"%"_s + e + u"%"_s : e + u"%"_s;
    const QString condicao = u" AND ("_s + m_session.dialect().ciLike(u"nome"_s, u"?"_s)
                             + u" ESCAPE '\\' OR REPLACE(COALESCE(fone, ''), '-', '') LIKE ? ESCAPE '\\')"_s;
    // Hyphens are dropped here and in the statement, so "5555-1234" and "55551234" find the same
    // contact.
    const QString fone = QString(t).remove(u'-').trimmed();
    auto l = ler(condicao, {nome, LikeContendo(fone)});
    // A second try without the first character of the number: "95551234" finds nothing, then
    // "5551234" finds "555-1234". The length test keeps the shortened number from being empty.
    if (l.isEmpty() && fone.size() > 1)
        l = ler(condicao, {nome, LikeContendo(fone.mid(1))});
    return l;
}

int AgendaDeTelefones::Salvar(EntradaDaAgenda &e, int cdemp)
{
    e.nome = e.nome.trimmed().toUpper();
    if (e.nome.isEmpty())
        throw Error(u"Informe o nome do contato!"_s);
    for (QString *fone : {&e.fone, &e.fone2, &e.fone3})
        *fone = fone->trimmed().toUpper();
    e.email = e.email.trimmed().toLower();
    for (QString &o : e.obs)
        o = o.trimmed().toUpper();
    // Whoever saves becomes the contact's user, also for a public contact that another user had
    // saved.
    e.usuario = m_usuario.trimmed();
    // The order must follow the column lists of both statements below, where fone2 and fone3 come
    // before fone.
    const QVariantList v{e.fone2, e.fone3, e.fone, e.nome, e.email, e.obs[0], e.obs[1],
                         e.obs[2], e.obs[3], e.privado ? u"N"_s : u"S"_s, e.usuario};
    // Any count other than 1 means the row is gone or is not visible to this user, and both give
    // the same message. The company is written only on insertion.
    if (e.registro > 0) {
        if (m_session.command(u"UPDATE t_agenda SET fone2 = ?, fone3 = ?, fone = ?, nome = ?, email = ?, obs1 = ?, obs2 = ?, "
                              "obs3 = ?, obs4 = ?, pubsn = ?, usuario = ? WHERE registro = ? AND "_s
                                  + Visiveis(m_session.dialect()),
                              v + QVariantList{e.registro, m_usuario.trimmed()})
            != 1)
            throw Error(u"O contato %1 não existe mais."_s.arg(e.registro));
        return e.registro;
    }
    e.cdemp = cdemp;
    // The new key goes into the entry, so saving the same entry again updates the row instead of
    // adding another.
    e.registro = m_session
                     .scalar(u"INSERT INTO t_agenda (fone2, fone3, fone, nome, email, obs1, obs2, obs3, obs4, pubsn, "
                             "usuario, cdemp) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING registro"_s,
                             v + QVariantList{cdemp})
                     .toInt();
    return e.registro;
}

void AgendaDeTelefones::Excluir(int registro)
{
    // Unlike Salvar, this raises no error of its own when no visible row has the key.
    m_session.command(u"DELETE FROM t_agenda WHERE registro = ? AND "_s + Visiveis(m_session.dialect()),
                      {registro, m_usuario.trimmed()});
}

QStringList AgendaDeTelefones::LinhasMatriciais(const QList<EntradaDaAgenda> &entradas)
{
    using namespace Constants;
    QStringList l;
    // Each turn is a full page with its own heading and form feed: 120 entries give pages of 50,
    // 50 and 20, and an empty list gives no lines at all.
    for (qsizetype inicio = 0; inicio < entradas.size(); inicio += EntradasPorPagina) {
        l << QString(Condensado) + u"LISTA DE TELEFONES"_s << QString() << QString();
        l << preenche(u"NOME"_s, 50) + preenche(u"FONE 1"_s, 10) + preenche(u"FONE 2"_s, 10) + preenche(u"FONE 3"_s, 10)
                 + preenche(u"EMAIL"_s, 50);
        l << QString(LarguraDaRegua, u'-');
        for (qsizetype i = inicio; i < std::min(entradas.size(), inicio + EntradasPorPagina); ++i) {
            const EntradaDaAgenda &e = entradas[i];
            l << preenche(e.nome.left(50), 50) + preenche(e.fone, 10) + preenche(e.fone2, 10) + preenche(e.fone3, 10)
                     + preenche(e.email.left(50), 50);
        }
        l << QString(LarguraDaRegua, u'-') + u'\r';
        l << QString(SaltoDePagina);
    }
    return l;
}

std::unique_ptr<report::Report> AgendaDeTelefones::Relatorio(const QList<EntradaDaAgenda> &entradas)
{
    // The rows are copied into a source handed to the report. Its column names must equal the
    // `campo` names below, by which the detail labels fetch their values.
    auto dados = std::make_shared<report::TableDataSource>(
        QStringList{u"nome"_s, u"fone"_s, u"fone2"_s, u"fone3"_s, u"email"_s});
    for (const EntradaDaAgenda &e : entradas)
        dados->addRow({e.nome, e.fone, e.fone2, e.fone3, e.email});
    auto r = std::make_unique<report::Report>(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    r->info().title = u"LISTA DE TELEFONES"_s;
    r->setDataSource(std::move(dados));
    QFont titulo(u"Arial"_s);
    titulo.setPointSize(12);
    titulo.setBold(true);
    QFont letra(u"Arial"_s);
    letra.setPointSize(7);
    report::Band &cab = r->addBand(report::BandKind::PageHeader, u"cabecalho"_s, 15);
    cab.addLabel({0, 0, 190, 7}, u"LISTA DE TELEFONES"_s).setFont(titulo);
    report::Band &detalhe = r->addBand(report::BandKind::Detail, u"detalhe"_s, 4);
    // One table places headings and values, keeping them aligned. Each column starts 1 after the
    // previous one ends (0 + 70, then 71), and the last ends at 140 + 50 = 190, the 210 mm of an
    // A4 page less both margins.
    const struct
    {
        double x, largura;
        const char16_t *titulo, *campo;
    } colunas[] = {{0, 70, u"NOME", u"nome"}, {71, 22, u"FONE 1", u"fone"}, {94, 22, u"FONE 2", u"fone2"},
                   {117, 22, u"FONE 3", u"fone3"}, {140, 50, u"EMAIL", u"email"}};
    QFont negrito = letra;
    negrito.setBold(true);
    for (const auto &c : colunas) {
        cab.addLabel({c.x, 9, c.largura, 5}, QString::fromUtf16(c.titulo)).setFont(negrito);
        detalhe.addLabel({c.x, 0, c.largura, 4}, report::field(QString::fromUtf16(c.campo))).setFont(letra);
    }
    cab.addLine({0, 14.5}, {190, 14.5});
    return r;
}

} // namespace vx::registers
