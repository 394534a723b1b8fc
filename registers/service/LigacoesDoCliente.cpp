/*
 * Reads and writes the contacts log of one customer, held in t_ligcli, and works out which
 * operators and times a follow-up may be given. The instance methods bind the customer code fixed
 * at construction, while the static ones work without a customer. A save brings the typed texts to
 * their stored form through HorarioGravado, CodigoDoMotivo and OperadorGravado, then writes them
 * in one transaction. Horarios later compares against those stored forms, so a change to how a
 * time or an operator is written has to be matched there.
 */
#include "registers/service/LigacoesDoCliente.h"

#include "core/db/Session.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/util/Error.h"
#include "core/util/Texts.h"
#include "core/db/ValoresSql.h"

#include <QRegularExpression>
#include <QSet>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// The letters a to z in upper case, the rest as typed (accented letters
// stay as the attendant wrote them).
} // namespace

AlcanceDaAgenda AlcanceDaAgenda::DoUsuario(const shell::DireitosDoUsuario &direitos, const QString &usuario,
                                           const QString &operador, const QString &setor)
{
    AlcanceDaAgenda a;
    a.usuario = usuario.trimmed();
    a.operador = operador.trimmed();
    a.setor = setor.trimmed();
    // A blank sector is nobody's: the right over one's sector reaches, for a
    // user of no sector, only what is her own (not every sectorless user's,
    // nor, the blank bound as NULL, nothing at all).
    if (direitos.possui(u"Visualizartodasastarefasagendadas1"))
        a.tipo = Tipo::Todos;
    else if (direitos.possui(u"GerenciarAgendadeTodosdoMesmoSetor1") && !a.setor.isEmpty())
        a.tipo = Tipo::Setor;
    return a;
}

QString MotivoDaChamada::texto() const
{
    // Pads the code with zeros to three digits: 7 gives "007", while 1234 stays "1234".
    // CodigoDoMotivo reads the code back from this text, so the code has to stay in front. The
    // description goes in last, so a "%1" inside it is not taken for a placeholder.
    return u"%1 - %2"_s.arg(codigo, 3, 10, QChar(u'0')).arg(descricao);
}

std::optional<ClienteDoContato> LigacoesDoCliente::Cliente()
{
    QSqlQuery q = m_session.exec(u"SELECT cdcli, decli, cnpj_cpfcli, insc_rgcli, endcob, baicob, cidcob, estcob, cepcob, "
                                 "dddcli, fonecli, faxcli, fonerespcli FROM t_cli WHERE cdcli = ? AND cdemp = ?"_s,
                                 {m_cdcli, m_empcli});
    if (!q.next())
        return std::nullopt;
    ClienteDoContato c;
    c.cdcli = q.value(0).toInt();
    // The pointers stand in the order of the SELECT's columns 1 to 12, column 0 being the code. A
    // column added or moved in the query must move here too, or the values land in the wrong
    // fields.
    QString *campos[] = {&c.decli, &c.cnpj, &c.ie, &c.endereco, &c.bairro, &c.cidade, &c.uf,
                         &c.cep, &c.ddd, &c.fone1, &c.fone2, &c.fone3};
    for (int i = 0; i < 12; ++i)
        *campos[i] = q.value(i + 1).toString().trimmed();
    return c;
}

QList<LigacaoDoCliente> LigacoesDoCliente::Linhas()
{
    // The key breaks ties between lines of the same moment, so their order stays the same from one
    // reading to the next.
    QSqlQuery q = m_session.exec(u"SELECT autocod, cdemp, data, usuario, sistema, contato, assunto, operador, retorno, "
                                 "tiporet, st FROM t_ligcli WHERE cdcli = ? ORDER BY data, autocod"_s,
                                 {m_cdcli});
    QList<LigacaoDoCliente> linhas;
    while (q.next()) {
        LigacaoDoCliente l;
        l.autocod = q.value(0).toInt();
        l.cdemp = q.value(1).toInt();
        l.data = sql::lerMomento(q.value(2));
        l.usuario = q.value(3).toString().trimmed();
        l.sistema = q.value(4).toString().trimmed();
        l.contato = q.value(5).toString().trimmed();
        l.assunto = q.value(6).toString().trimmed();
        l.operador = q.value(7).toString().trimmed();
        l.retorno = sql::lerMomento(q.value(8)).date();
        l.tiporet = q.value(9).toString().trimmed();
        l.st = q.value(10).toString().trimmed();
        // Gravar stores an empty state for a contact that is not resolved; it becomes "A" here, so
        // callers need not test for an empty one.
        if (l.st.isEmpty())
            l.st = u"A"_s;
        linhas << l;
    }
    return linhas;
}

QList<MotivoDaChamada> LigacoesDoCliente::Motivos(Session &session)
{
    QSqlQuery q = session.exec(u"SELECT autocod, descricao FROM t_motcham ORDER BY autocod"_s);
    QList<MotivoDaChamada> r;
    while (q.next())
        r << MotivoDaChamada{q.value(0).toInt(), q.value(1).toString().trimmed()};
    return r;
}

QStringList LigacoesDoCliente::TecnicosAtivos(Session &session)
{
    QSqlQuery q = session.exec(u"SELECT nome FROM t_tecnico WHERE ativo = 'S' ORDER BY nome"_s);
    QStringList r;
    while (q.next())
        r << q.value(0).toString().trimmed();
    return r;
}

QStringList LigacoesDoCliente::OperadoresPermitidos(Session &session, const AlcanceDaAgenda &alcance)
{
    QString sql = u"SELECT DISTINCT t.nome FROM t_tecnico t LEFT JOIN t_users u ON u.codtec = t.autocod "
                  "WHERE t.ativo = 'S'"_s;
    QVariantList v;
    if (alcance.tipo == AlcanceDaAgenda::Tipo::Setor) {
        // A condition on `u` drops the technicians without a user, whose joined columns are NULL,
        // so the sector's list holds only those with a user in it.
        sql += u" AND u.setor = ?"_s;
        v << alcance.setor;
    } else if (alcance.tipo == AlcanceDaAgenda::Tipo::Proprio) {
        // Either match is enough: the technician linked to the logged user's code, or the one
        // bearing her operator name, who is found even when no user is linked to him.
        sql += u" AND (TRIM(u.cdusu) = ? OR TRIM(t.nome) = ?)"_s;
        v << alcance.usuario << alcance.operador;
    }
    QSqlQuery q = session.exec(sql + u" ORDER BY t.nome"_s, v);
    QStringList r;
    while (q.next())
        r << q.value(0).toString().trimmed();
    return r;
}

QString LigacoesDoCliente::OperadorGravado(const QString &operador)
{
    // The cut comes before the trim, so a blank left at the end by cutting inside a name goes too.
    return operador.left(20).trimmed().toUpper();
}

QString LigacoesDoCliente::HorarioSeguinte(const QString &ultimo)
{
    // The first five characters drop any seconds: "09:30:00" is read as "09:30".
    const QTime t = QTime::fromString(ultimo.trimmed().left(5), u"HH:mm"_s);
    if (!t.isValid())
        return u"08:00"_s;
    // Goes to the next half-hour mark strictly after the time, also from one off the grid: "09:15"
    // gives "09:30" and "09:45" gives "10:00". The modulo keeps 23:30 within QTime's range by
    // wrapping to hour 0.
    const int hora = t.minute() >= 30 ? (t.hour() + 1) % 24 : t.hour();
    const int minuto = t.minute() >= 30 ? 0 : 30;
    return QTime(hora, minuto).toString(u"HH:mm"_s);
}

// Tells two outcomes apart: an empty text is accepted and gives an empty string, while a text that
// is no time gives nullopt, which Gravar turns into a refusal.
std::optional<QString> LigacoesDoCliente::HorarioGravado(const QString &texto)
{
    const QString t = texto.trimmed().left(5).trimmed();
    if (t.isEmpty())
        return QString();
    // The separator is optional and the minutes always take two digits: "14h30" and "1430" give
    // "14:30", and "930" splits into 9 and 30. "9:3" and "14" do not match.
    static const QRegularExpression forma(u"^(\\d{1,2})[:.,hH]?(\\d{2})$"_s);
    const QRegularExpressionMatch m = forma.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    // The pattern checks only the shape; QTime rejects values out of range, such as "25:00" or
    // "12:75".
    const QTime hora(m.captured(1).toInt(), m.captured(2).toInt());
    if (!hora.isValid())
        return std::nullopt;
    return hora.toString(u"HH:mm"_s);
}

QString LigacoesDoCliente::HorarioInvalido()
{
    return u"Horário inválido: informe a hora no formato HH:MM (por exemplo 14:30)."_s;
}

std::optional<int> LigacoesDoCliente::CodigoDoMotivo(const QString &texto)
{
    const QString t = texto.trimmed();
    qsizetype digitos = 0;
    // Takes only the leading digits, so "007 - VENDA" gives 7. With no digits in front, or a
    // number too large for an int, toInt fails and there is no code; zero counts as none too.
    while (digitos < t.size() && t.at(digitos).isDigit())
        ++digitos;
    bool ok = false;
    const int codigo = t.left(digitos).toInt(&ok);
    if (!ok || codigo <= 0)
        return std::nullopt;
    return codigo;
}

HorariosDoDia LigacoesDoCliente::Horarios(Session &session, const QString &operador, const QDate &dia,
                                          const QDateTime &agora)
{
    // Both ends are included. Gravar stores the follow-up's day at midnight, so such a row falls
    // on the lower end of its own day.
    const QVariant de = sql::momento(QDateTime(dia, QTime(0, 0)));
    const QVariant ate = sql::momento(QDateTime(dia, QTime(23, 59, 59)));
    const QString nome = operador.trimmed();
    // The screens that store an operator write his name each in its own
    // case: the names compare without regard to it, as the shop's database
    // compared them.
    const QString doOperador = session.dialect().ciLike(u"operador"_s, u"?"_s);
    QSet<QString> tomados;
    QString ultimo;
    // `arg` replaces both occurrences of %1, so the query has two operator placeholders: the first
    // takes the name as given, the second its stored form.
    QSqlQuery q = session.exec(u"SELECT hragend FROM t_ligcli WHERE (%1 OR %1) AND retorno >= ? AND retorno <= ?"_s
                                   .arg(doOperador),
                               {nome, OperadorGravado(nome), de, ate});
    while (q.next()) {
        const QString h = q.value(0).toString().trimmed().left(5);
        tomados.insert(h);
        // Comparing as text finds the latest time because "HH:mm" is padded with zeros: "09:30"
        // sorts before "10:00".
        if (h > ultimo)
            ultimo = h;
    }
    // These times only take slots out of the free list; the suggestion follows the last time found
    // in t_ligcli.
    q = session.exec(u"SELECT hragend FROM t_contato WHERE %1 AND dtretorno >= ? AND dtretorno <= ?"_s.arg(doOperador),
                     {nome, de, ate});
    while (q.next())
        tomados.insert(q.value(0).toString().trimmed().left(5));
    HorariosDoDia r;
    r.sugestao = ultimo.isEmpty() ? u"08:00"_s : HorarioSeguinte(ultimo);
    // Walks the 48 half hours of the day: i = 19 gives hour 9 and minute 30. A slot equal to
    // `agora` counts as past, and on an earlier day none is left.
    for (int i = 0; i < 48; ++i) {
        const QTime t(i / 2, (i % 2) * 30);
        const QString h = t.toString(u"HH:mm"_s);
        if (!tomados.contains(h) && QDateTime(dia, t) > agora)
            r.livres << h;
    }
    return r;
}

Currency LigacoesDoCliente::Figura(FiguraDoCliente figura, const QDateTime &agora)
{
    QString sql;
    // The customer code fills the first placeholder of each query. The two cases that compare the
    // due date append the moment as the second, so the order of the values must follow the SQL. No
    // company is bound: the sums cover the customer code in all of them.
    QVariantList v{m_cdcli};
    switch (figura) {
    case FiguraDoCliente::TotalDeVendas:
        sql = u"SELECT SUM(totven_v) FROM t_vendas WHERE cdcli_v = ? AND status_v = 'E'"_s;
        break;
    case FiguraDoCliente::TotalAVencer:
        // Shares its boundary with the overdue case: `>=` here and `<` there, so an open title
        // with a due date counts in exactly one of the two for the same `agora`.
        sql = u"SELECT SUM(valtit) FROM t_rec WHERE codcli = ? AND statit = 'A' AND ventit >= ?"_s;
        v << sql::momento(agora);
        break;
    case FiguraDoCliente::TotalVencido:
        sql = u"SELECT SUM(valtit) FROM t_rec WHERE codcli = ? AND statit = 'A' AND ventit < ?"_s;
        v << sql::momento(agora);
        break;
    case FiguraDoCliente::ChequesEmAberto:
        sql = u"SELECT SUM(valor) FROM t_cheques WHERE cdcli = ? AND status = 'A'"_s;
        break;
    }
    return Currency::fromVariant(m_session.scalar(sql, v));
}

void LigacoesDoCliente::GravarCliente(const ClienteDoContato &e, const QDateTime &agora)
{
    // The row is chosen by the object's own customer and company, not by `e.cdcli`. Name, CNPJ and
    // state registration are read by Cliente but not written here, so changes to them in `e` are
    // not stored.
    m_session.command(u"UPDATE t_cli SET dataultalt = ?, updatedat = ?, endcob = ?, baicob = ?, cepcob = ?, "
                      "cidcob = ?, estcob = ?, dddcli = ?, fonecli = ?, faxcli = ?, fonerespcli = ? "
                      "WHERE cdcli = ? AND cdemp = ?"_s,
                      {sql::momento(agora), sql::momento(agora), e.endereco, e.bairro, e.cep.left(10), e.cidade, e.uf.left(2),
                       e.ddd, e.fone1, e.fone2, e.fone3, m_cdcli, m_empcli});
}

int LigacoesDoCliente::Gravar(const ClienteDoContato &e, const NovoContato &c, const AutorDaLigacao &autor,
                              const QDateTime &agora)
{
    // Both refusals come before the transaction opens. The address is therefore written on its own
    // first, and the throw cannot take it back.
    if (c.contato.trimmed().isEmpty()) {
        GravarCliente(e, agora);
        throw Error(u"Informar com quem você tratou este assunto."_s);
    }
    const std::optional<QString> horario = HorarioGravado(c.horario);
    if (!horario) {
        GravarCliente(e, agora);
        throw Error(HorarioInvalido());
    }
    // Unlike the time, a reason without a readable code does not stop the save: the line is stored
    // with a NULL reason.
    const std::optional<int> motivo = CodigoDoMotivo(c.motivo);
    const QVariant nulo(QMetaType::fromType<QString>());
    const QVariant nuloInteiro(QMetaType::fromType<int>());

    // From here the address, the new line and the rescheduled line stand or fall together, so the
    // commit must stay after the last command.
    Transaction t(m_session);
    GravarCliente(e, agora);
    const QString tipo = c.tiporet.trimmed().isEmpty() ? u"N"_s : c.tiporet.trimmed();
    // RETURNING hands back the new key from the same statement. `cdemp` takes the author's company
    // and `empcli` the customer's. An order number of 0 means no order, and both order columns are
    // then NULL.
    const int chave =
        m_session
            .scalar(u"INSERT INTO t_ligcli (cdcli, data, sistema, assunto, usuario, retorno, tiporet, contato, cdemp, "
                    "empcli, operador, dtst, motivo, hragend, st, hostname, ip, nrped, empped) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING autocod"_s,
                    {m_cdcli, sql::momento(agora), c.sistema.left(10), MaiusculasAZ(c.assunto).left(TamanhoDoAssunto), autor.usuario,
                     c.retorno ? sql::momento(QDateTime(*c.retorno, QTime(0, 0))) : nulo, tipo,
                     c.contato.trimmed().toUpper().left(30), autor.empresa, m_empcli,
                     OperadorGravado(c.operador), sql::momento(QDateTime(agora.date(), QTime(0, 0))),
                     motivo ? QVariant(*motivo) : nuloInteiro, *horario,
                     c.resolvido ? u"R"_s : QString(u""_s), autor.hostname, autor.ip,
                     c.nrped ? QVariant(c.nrped) : nuloInteiro, c.nrped ? QVariant(c.empped) : nuloInteiro})
            .toInt();
    // A line is identified here by key and company together, so with either one at 0 nothing is
    // rescheduled.
    if (c.remarcado && c.empRemarcado)
        m_session.command(u"UPDATE t_ligcli SET st = 'R' WHERE autocod = ? AND cdemp = ?"_s,
                          {c.remarcado, c.empRemarcado});
    t.commit();
    return chave;
}

} // namespace vx::registers
