/*
 * Turns the agenda's filter into one SQL condition and runs it over the customer calls to give the
 * agenda's lines and the contents of most filter lists. Condicao is the shared piece: it writes
 * the text and fills the bound values, and relies on the table aliases that Juncoes sets up.
 * Changes to a line pass through linhaAlteravel, which refuses resolved ones, and then through
 * gravar, both inside one transaction. The route visits and the printed report start from lines
 * already loaded, the visits reading sale and customer again for the marked ones.
 */
#include "registers/service/AgendaDeSeguimento.h"

#include "core/db/Dialect.h"
#include "core/db/Session.h"
#include "core/report/DataSource.h"
#include "core/report/Report.h"
#include "core/util/Error.h"
#include "core/util/Texts.h"
#include "core/db/ValoresSql.h"
#include "registers/customers/ProcedimentosDoAtendimento.h"

#include <QFile>
#include <QImage>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// A null or blank status reads as "A" here. Both the SELECT and the status filter use this
// expression, so choosing "A" also finds the lines that have no status stored.
const QString Status = u"COALESCE(NULLIF(TRIM(l.st), ''), 'A')"_s;
// NULLIF turns a blank installation district into NULL, so the customer's own district stands in
// both for a line without equipment and for equipment with the field left blank.
const QString Bairro = u"COALESCE(NULLIF(TRIM(e.bairro_inst), ''), TRIM(c.baicli))"_s;
const QString Cidade = u"COALESCE(NULLIF(TRIM(e.cidade_inst), ''), TRIM(c.cidcli))"_s;

QString Juncoes(const Dialect &d)
{
    // The customer is an inner join on code and company together: a line without that pair drops
    // out of the agenda and of its lists. Equipment, reason and user are left joins, so their
    // absence only leaves empty columns. The aliases l, c, e, m and u are used by name in Condicao
    // and in the column expressions.
    return u" FROM t_ligcli l JOIN t_cli c ON c.cdcli = l.cdcli AND c.cdemp = l.empcli "
           "LEFT JOIN t_equip e ON e.autocod = l.cdequip LEFT JOIN t_motcham m ON m.autocod = l.motivo "
           "LEFT JOIN t_users u ON %1"_s.arg(d.ciEquals(u"u.cdusu"_s, u"l.usuario"_s));
}

QString ColunaDoPeriodo(DataDaAgenda campo)
{
    switch (campo) {
    case DataDaAgenda::Lancamento: return u"l.data"_s;
    case DataDaAgenda::Efetivacao: return u"l.dtst"_s;
    case DataDaAgenda::Data: break;
    }
    // The default date is the same expression that Consultar selects as the return day and sorts
    // by, so the period matches what the line shows.
    return u"COALESCE(l.retorno, l.data)"_s;
}

bool Todos(const QString &texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() || t == u"<todos>"_s || t == u"<todas>"_s;
}

int CodigoDoMotivo(const QString &texto)
{
    // Reads the code from the first three characters only: "012 ..." gives 12. Characters there
    // that form no number give 0, and the filter then asks for reason 0.
    return texto.trimmed().left(3).trimmed().toInt();
}

} // namespace

int LinhaDaAgenda::Dias(const QDate &hoje) const
{
    // An overdue open line counts from the entry, not from the return day: entered on the 1st, due
    // on the 10th, seen on the 12th, it gives 11. On the 10th itself it still gives 0.
    if (st != u"R"_s)
        return retorno >= hoje ? 0 : int(data.daysTo(hoje));
    // The count goes below zero when the line was resolved early: return on the 10th and status on
    // the 8th give -2. A missing date gives 0.
    return dtst.isValid() && retorno.isValid() ? int(retorno.daysTo(dtst)) : 0;
}

ContagemDaAgenda ContagemDaAgenda::De(const QList<LinhaDaAgenda> &linhas)
{
    ContagemDaAgenda c;
    for (const LinhaDaAgenda &l : linhas) {
        ++c.atendimentos;
        // Whatever is not "R" is pending, cancelled lines included: statuses A, C and R count as 3
        // calls, 1 resolved and 2 pending.
        if (l.st == u"R"_s)
            ++c.resolvidos;
        else
            ++c.pendentes;
    }
    return c;
}

QString AgendaDeSeguimento::Condicao(const Dialect &d, const FiltroDaAgenda &f, QVariantList &v)
{
    // Placeholders are positional, so each condition and its value must be appended together and
    // in the same order. A value added without its "?" would shift the ones after it.
    QStringList e;
    const QString periodo = ColunaDoPeriodo(f.campo);
    if (f.ini) {
        e << periodo + u" >= ?"_s;
        v << sql::momento(QDateTime(*f.ini, QTime(0, 0)));
    }
    if (f.fin) {
        e << periodo + u" <= ?"_s;
        // The last day runs to 23:59:59 because the columns may carry a time: a call stored at
        // 15:30 on that day would be lost if the limit were midnight.
        v << sql::momento(QDateTime(*f.fin, QTime(23, 59, 59)));
    }
    switch (f.alcance.tipo) {
    case AlcanceDaAgenda::Tipo::Todos: break;
    case AlcanceDaAgenda::Tipo::Setor:
        // The sector belongs to the joined user, so a line whose user is not in t_users never
        // passes this scope.
        e << u"u.setor = ?"_s;
        v << f.alcance.setor;
        break;
    case AlcanceDaAgenda::Tipo::Proprio:
        // A user without an operator name reaches his own lines: a blank
        // name is nobody's, not that of every line without an operator.
        if (f.alcance.operador.trimmed().isEmpty()) {
            e << u"TRIM(l.usuario) = ?"_s;
            v << f.alcance.usuario;
        } else {
            e << u"(TRIM(l.usuario) = ? OR TRIM(l.operador) = ?)"_s;
            v << f.alcance.usuario << f.alcance.operador;
        }
        break;
    }
    // The boxes compare as the shop's database always did: without regard
    // to case (a name typed in small letters finds the lines of its capitals).
    if (!f.usuario.trimmed().isEmpty()) {
        e << d.ciEquals(u"l.usuario"_s, u"?"_s);
        v << f.usuario.trimmed();
    }
    if (f.cdcli) {
        e << u"l.cdcli = ?"_s;
        v << f.cdcli;
    }
    if (!f.operador.trimmed().isEmpty()) {
        e << d.ciLike(u"l.operador"_s, u"?"_s);
        v << f.operador.trimmed();
    }
    if (!f.st.trimmed().isEmpty()) {
        e << d.ciEquals(Status, u"?"_s);
        v << f.st.trimmed();
    }
    // The log stores the origin cut to ten characters ("TELEMARKET"), in
    // upper case; the choice is compared the same way.
    if (!f.sistema.trimmed().isEmpty()) {
        e << d.ciLike(u"l.sistema"_s, u"?"_s);
        v << f.sistema.trimmed().left(10);
    }
    if (!f.motivo.trimmed().isEmpty()) {
        e << u"l.motivo = ?"_s;
        v << CodigoDoMotivo(f.motivo);
    }
    if (!Todos(f.bairro)) {
        e << d.ciLike(Bairro, u"?"_s);
        v << f.bairro.trimmed();
    }
    // The city is read as its list offers it, the installation's first (as
    // the district is): a city chosen from the list finds the lines it came from.
    if (!Todos(f.cidade)) {
        e << d.ciLike(Cidade, u"?"_s);
        v << f.cidade.trimmed();
    }
    // A zone or route that matches no description leaves no line. The
    // districts, zones and routes are compared as their lists offer them:
    // trimmed (older records keep trailing blanks) and whatever the case.
    const QString doBairro = d.ciEquals(u"TRIM(b.debai)"_s, Bairro);
    if (!Todos(f.zona)) {
        // EXISTS keeps one row per line even when several district records match, where a join
        // would repeat the line. The district condition ties the inner b to the outer query's
        // installation or customer district.
        e << u"EXISTS (SELECT 1 FROM t_bai b JOIN t_zona z ON z.codzona = b.codzona WHERE %1 AND %2)"_s.arg(
                 doBairro, d.ciEquals(u"TRIM(z.desczona)"_s, u"?"_s));
        v << f.zona.trimmed();
    }
    if (!Todos(f.rota)) {
        e << u"EXISTS (SELECT 1 FROM t_bai b JOIN t_zona z ON z.codzona = b.codzona "
             "JOIN t_rota r ON r.codrota = z.codrota WHERE %1 AND %2)"_s.arg(doBairro,
                                                                          d.ciEquals(u"TRIM(r.descrota)"_s, u"?"_s));
        v << f.rota.trimmed();
    }
    return e.join(u" AND "_s);
}

QStringList AgendaDeSeguimento::Notas(const QString &assunto)
{
    QStringList r;
    for (const QString &p : assunto.split(u';')) {
        const QString t = p.trimmed();
        if (!t.isEmpty())
            r << t;
    }
    return r;
}

QList<LinhaDaAgenda> AgendaDeSeguimento::Consultar(const FiltroDaAgenda &f)
{
    const Dialect &d = m_session.dialect();
    QVariantList v;
    const QString condicao = Condicao(d, f, v);
    // The columns are read back by position below: 0 to 8 integers, 9 to 14 texts, 15 to 17 dates,
    // then texts up to 29. A new column belongs at the end, or the indexes after it must move too.
    // The last one, a subselect, takes the description of the sale's first item by registro.
    const QString sql =
        u"SELECT l.autocod, l.cdcli, l.cdemp, l.empcli, l.motivo, l.cdequip, l.nrrota, l.nrped, l.empped, l.sistema, "
        "l.usuario, l.tiporet, l.contato, l.operador, l.hragend, l.data, COALESCE(l.retorno, l.data), l.dtst, "
        "l.assunto, l.assunto2, l.assunto3, %1, m.descricao, %2, "
        "COALESCE(NULLIF(TRIM(l.dddcli), ''), c.dddcli), COALESCE(NULLIF(TRIM(l.fonecli), ''), c.fonecli), "
        "c.faxcli, c.emailcli, %3, "
        "(SELECT i.deitem_iv FROM t_itsven i WHERE i.nrven_iv = l.nrped ORDER BY i.registro LIMIT 1)"_s.arg(
            Status, f.porFantasia ? u"c.fantcli"_s : u"c.decli"_s, Bairro)
        + Juncoes(d) + (condicao.isEmpty() ? QString() : u" WHERE "_s + condicao)
        + u" ORDER BY COALESCE(l.retorno, l.data), l.hragend, l.autocod"_s;
    QSqlQuery q = m_session.exec(sql, v);
    QList<LinhaDaAgenda> r;
    auto t = [&](int i) { return q.value(i).toString().trimmed(); };
    while (q.next()) {
        LinhaDaAgenda l;
        // The pointers stand in the order of the first nine selected columns, so the loop can fill
        // them by index.
        int *inteiros[] = {&l.autocod, &l.cdcli, &l.cdemp, &l.empcli, &l.motivo, &l.cdequip, &l.nrrota, &l.nrped,
                           &l.empped};
        for (int i = 0; i < 9; ++i)
            *inteiros[i] = q.value(i).toInt();
        l.sistema = t(9);
        l.usuario = t(10);
        l.tipoRet = t(11);
        l.contato = t(12);
        l.operador = t(13);
        l.hrAgend = t(14);
        l.data = sql::lerMomento(q.value(15)).date();
        // This column falls back to the entry day in the SQL, so a line without a return day still
        // has a date for Dias to compare.
        l.retorno = sql::lerMomento(q.value(16)).date();
        l.dtst = sql::lerMomento(q.value(17)).date();
        l.assunto = t(18);
        l.assunto2 = t(19);
        l.assunto3 = t(20);
        l.st = t(21);
        l.descricao = t(22);
        l.decli = t(23);
        l.dddcli = t(24);
        l.fonecli = t(25);
        l.faxcli = t(26);
        l.emailcli = t(27);
        l.bairro = t(28);
        l.servico = t(29);
        r << l;
    }
    return r;
}

QStringList AgendaDeSeguimento::lista(const QString &expressao, const FiltroDaAgenda &f, const QString &primeiro)
{
    const Dialect &d = m_session.dialect();
    QVariantList v;
    const QString condicao = Condicao(d, f, v);
    // The expression is spliced into the SQL as it stands, so it must be a column or constant of
    // this code, not typed text. "1 = 1" keeps the following AND valid when the filter is empty.
    QString sql = u"SELECT DISTINCT %1 AS item"_s.arg(expressao) + Juncoes(d) + u" WHERE "_s
                  + (condicao.isEmpty() ? u"1 = 1"_s : condicao) + u" AND %1 IS NOT NULL AND TRIM(%1) <> ''"_s.arg(expressao)
                  + u" ORDER BY item"_s;
    QSqlQuery q = m_session.exec(sql, v);
    QStringList r{primeiro};
    while (q.next())
        r << q.value(0).toString().trimmed();
    return r;
}

QStringList AgendaDeSeguimento::Usuarios(const FiltroDaAgenda &f)
{
    // The whole filter applies, its own user box included: a caller that wants to offer the other
    // users too has to blank f.usuario first.
    return lista(u"l.usuario"_s, f, QString());
}

QStringList AgendaDeSeguimento::Operadores(const FiltroDaAgenda &f)
{
    return lista(u"l.operador"_s, f, QString());
}

QStringList AgendaDeSeguimento::Motivos(const FiltroDaAgenda &f)
{
    const Dialect &d = m_session.dialect();
    QVariantList v;
    const QString condicao = Condicao(d, f, v);
    QSqlQuery q = m_session.exec(u"SELECT DISTINCT l.motivo, m.descricao"_s + Juncoes(d) + u" WHERE l.motivo IS NOT NULL"_s
                                     + (condicao.isEmpty() ? QString() : u" AND "_s + condicao) + u" ORDER BY l.motivo"_s,
                                 v);
    // The blank first item trims to nothing, so choosing it adds no condition. The other items
    // return through CodigoDoMotivo, which needs the code within the first three characters of
    // texto().
    QStringList r{u" "_s};
    while (q.next())
        r << MotivoDaChamada{q.value(0).toInt(), q.value(1).toString().trimmed()}.texto();
    return r;
}

QStringList AgendaDeSeguimento::Bairros(const FiltroDaAgenda &f)
{
    return lista(Bairro, f, u"<todos>"_s);
}

QStringList AgendaDeSeguimento::Cidades(const FiltroDaAgenda &f)
{
    return lista(Cidade, f, u"<todas>"_s);
}

QStringList AgendaDeSeguimento::Zonas()
{
    // Takes no filter, so zones without a single call are offered as well; choosing one of those
    // gives an empty agenda.
    QSqlQuery q = m_session.exec(u"SELECT desczona FROM t_zona ORDER BY desczona"_s);
    QStringList r{u"<todas>"_s};
    while (q.next())
        r << q.value(0).toString().trimmed();
    return r;
}

QStringList AgendaDeSeguimento::Rotas()
{
    QSqlQuery q = m_session.exec(u"SELECT descrota FROM t_rota ORDER BY descrota"_s);
    QStringList r{u"<todas>"_s};
    while (q.next())
        r << q.value(0).toString().trimmed();
    return r;
}

AgendaDeSeguimento::LinhaGravada AgendaDeSeguimento::linhaAlteravel(int autocod)
{
    QSqlQuery q =
        m_session.exec(u"SELECT st, assunto, assunto2, assunto3 FROM t_ligcli WHERE autocod = ?"_s, {autocod});
    if (!q.next())
        throw Error(u"Agendamento não encontrado!"_s);
    // The subject parts are kept untrimmed because CancelarOuReativar joins them again, and a
    // blank at the seam between two columns would otherwise vanish.
    const LinhaGravada l{q.value(0).toString().trimmed(), q.value(1).toString(), q.value(2).toString(),
                         q.value(3).toString()};
    q.finish();
    if (l.st == u"R"_s)
        throw Error(u"Agendamento com o status de \"Resolvido\" não pode ser alterado!!!"_s);
    return l;
}

void AgendaDeSeguimento::gravar(int autocod, const LinhaGravada &antes, const QString &assunto,
                                QStringList colunas, QVariantList valores)
{
    // A long attendance spills its subject into the second and third
    // columns, and the agenda shows the three as one text: the text goes
    // back over them in turn, never cut. A short subject of a line with
    // nothing in the others changes only the first.
    const std::optional<PartesDoAssunto> p = ProcedimentosDoAtendimento::Repartir(assunto);
    // Repartir gives nothing when the text does not fit the three columns; raising here, before
    // the UPDATE is built, leaves the stored subject whole.
    if (!p)
        throw Error(u"O assunto do agendamento ficaria com %1 caracteres; cabem %2. Encurte o texto."_s
                        .arg(assunto.size())
                        .arg(ProcedimentosDoAtendimento::Capacidade()));
    colunas << u"assunto = ?"_s;
    valores << p->assunto;
    // The old contents count as well as the new: when a long subject is replaced by a short one,
    // the two other columns must be overwritten with their empty parts, or the old tail would
    // still show after the new text.
    if (!p->assunto2.isEmpty() || !p->assunto3.isEmpty() || !antes.assunto2.isEmpty() || !antes.assunto3.isEmpty()) {
        colunas << u"assunto2 = ?"_s << u"assunto3 = ?"_s;
        valores << p->assunto2 << p->assunto3;
    }
    // The key goes last, since its placeholder follows those of the SET list.
    valores << autocod;
    m_session.command(u"UPDATE t_ligcli SET "_s + colunas.join(u", "_s) + u" WHERE autocod = ?"_s, valores);
}

QString AgendaDeSeguimento::CancelarOuReativar(int autocod, const QString &motivo, const QString &usuario)
{
    // The transaction opens before the line is read, so the status check and the update belong
    // together; an error in either leaves before the commit.
    Transaction t(m_session);
    const LinhaGravada l = linhaAlteravel(autocod);
    const QString novo = l.st == u"A"_s ? u"C"_s : u"A"_s;
    // The mark ends in ";" so that Notas can close it as a note of its own. The second ";" after a
    // cancellation makes an empty piece, which Notas drops, and the leading "\r" goes with its
    // trimming.
    const QString acrescimo = novo == u"C"_s ? u"\r CANCELADO: "_s + MaiusculasAZ(motivo) + u";;"_s
                                             : u"\r ATIVADO: "_s + MaiusculasAZ(motivo) + u";"_s;
    gravar(autocod, l, l.assunto + l.assunto2 + l.assunto3 + acrescimo, {u"st = ?"_s, u"usuario = ?"_s},
           {novo, usuario});
    t.commit();
    return novo;
}

void AgendaDeSeguimento::SalvarAssunto(int autocod, const QString &texto)
{
    Transaction t(m_session);
    // linhaAlteravel runs while the arguments are evaluated, so a resolved or missing line raises
    // before gravar starts.
    gravar(autocod, linhaAlteravel(autocod), texto, {}, {});
    t.commit();
}

QList<VisitaDaRota> AgendaDeSeguimento::VisitasDaRota(const QList<LinhaDaAgenda> &linhas)
{
    QList<VisitaDaRota> r;
    for (const LinhaDaAgenda &l : linhas) {
        if (!l.marcada)
            continue;
        VisitaDaRota v;
        // Without an order number, or when no sale is found, the order, total and payment fields
        // keep their defaults and the visit is still listed.
        if (l.nrped) {
            QVariantList valores{l.nrped};
            QString sql = u"SELECT v.nrven_v, v.totven_v, v.cdtpg_v, p.detpg FROM t_vendas v "
                          "LEFT JOIN t_tpgto p ON p.cdtpg = v.cdtpg_v WHERE v.nrven_v = ?"_s;
            // The company narrows the search only when the line has one; otherwise the sale with
            // the lowest autocod_v among those of that number is taken.
            if (l.empped) {
                sql += u" AND v.cdemp_v = ?"_s;
                valores << l.empped;
            }
            QSqlQuery q = m_session.exec(sql + u" ORDER BY v.autocod_v LIMIT 1"_s, valores);
            if (q.next()) {
                v.Ordem = q.value(0).toInt();
                v.Total = Currency::fromVariant(q.value(1));
                v.cdtpg = q.value(2).toInt();
                v.detpg = q.value(3).toString().trimmed();
            }
        }
        // The equipment code sits in the ON clause, so a customer without that equipment still
        // comes back, with empty installation columns. Its placeholder comes first in the text,
        // hence cdequip first among the values.
        QSqlQuery c = m_session.exec(
            u"SELECT c.cdcli, c.decli, c.fonecli, c.baicli, c.endcli, c.numcli, c.prefcli, c.compcli, e.bairro_inst, "
            "e.endereco_inst, e.numero_inst, e.ponto_referenca_inst, e.complemento_inst FROM t_cli c "
            "LEFT JOIN t_equip e ON e.autocod = ? WHERE c.cdcli = ? AND c.cdemp = ?"_s,
            {l.cdequip, l.cdcli, l.empcli});
        if (c.next()) {
            auto t = [&](int i) { return c.value(i).toString().trimmed(); };
            auto ou = [](const QString &a, const QString &b) { return a.isEmpty() ? b : a; };
            v.cdcli = c.value(0).toInt();
            v.Cliente = t(1);
            v.Fone = t(2);
            v.Bairro = ou(t(8), t(3));
            // Street and number are chosen as a pair, by the installation's street, so that one
            // address never gets the other's number. District, reference and complement each fall
            // back on their own.
            v.Endereco = t(9).isEmpty() ? t(4) + u" Nr.: "_s + t(5) : t(9) + u" Nr.: "_s + t(10);
            v.PontoRef = ou(t(11), t(6));
            v.Complemento = ou(t(12), t(7));
        }
        v.Agenda = l.autocod;
        v.Horario = l.hrAgend;
        // A line without a time is a visit of either period.
        const bool temHora = !l.hrAgend.trimmed().isEmpty();
        // The hour decides: "08:30" and "12:45" give "M", "13:00" gives "T".
        v.Periodo = !temHora ? u"M/T"_s : (l.hrAgend.left(2).toInt() < 13 ? u"M"_s : u"T"_s);
        v.cdmotcham = l.motivo;
        v.demotcham = l.descricao;
        v.servico = l.servico.trimmed();
        r << v;
    }
    return r;
}

report::Document AgendaDeSeguimento::Relatorio(const QList<LinhaDaAgenda> &linhas, const QString &periodo,
                                               const QImage &logotipo)
{
    // The first seven names are also the printed columns, matched by index with x, w and titulos
    // below; the rows must be added in this same order.
    const QStringList campos{u"data"_s,    u"retorno"_s, u"tipoRet"_s,  u"usuario"_s,
                             u"sistema"_s, u"decli"_s,   u"contato"_s, u"operador"_s, u"texto"_s};
    auto fonte = std::make_shared<report::TableDataSource>(campos);
    for (const LinhaDaAgenda &l : linhas)
        fonte->addRow({l.data.toString(u"dd/MM/yyyy"_s), l.retorno.toString(u"dd/MM/yyyy"_s), l.tipoRet, l.usuario,
                       l.sistema, l.decli, l.contato, l.operador, Notas(l.Assunto()).join(u'\n')});
    const ContagemDaAgenda n = ContagemDaAgenda::De(linhas);

    report::Report r(report::PageSetup::a4(report::PageSetup::Orientation::Portrait));
    r.page().setMargins(10, 10, 10, 10);
    r.info().title = u"RELATÓRIO DE CHAMADAS"_s;
    r.setDataSource(fonte);
    QFont negrito;
    negrito.setBold(true);
    QFont pequeno;
    pequeno.setPointSize(7);
    report::Band &topo = r.addBand(report::BandKind::PageHeader, u"cabecalho"_s, 30);
    if (!logotipo.isNull())
        topo.addImage({0, 0, 30, 18}).setImage(logotipo);
    topo.addLabel({35, 2, 155, 7}, u"RELATÓRIO DE CHAMADAS"_s).setFont(negrito).setAlignment(Qt::AlignHCenter);
    topo.addLabel({35, 10, 155, 6}, u"PERÍODO DE : "_s + periodo).setAlignment(Qt::AlignHCenter);
    // Each column starts where the one before ends, and the last closes at 150 + 40 = 190, the
    // width A4 leaves between side margins of 10. Widening one means moving those after it.
    const double x[] = {0, 20, 40, 48, 73, 98, 150};
    const double w[] = {20, 20, 8, 25, 25, 52, 40};
    // The fifth column, titled for the operator, shows the line's origin; the
    // operator itself has its own line under each call.
    const QString titulos[] = {u"DATA"_s, u"RETORNO"_s, u"TP"_s, u"USUÁRIO"_s, u"OPERADOR"_s, u"CLIENTE"_s, u"CONTATO"_s};
    for (int k = 0; k < 7; ++k)
        topo.addLabel({x[k], 23, w[k], 5}, titulos[k]).setFont(negrito);
    report::Band &linha = r.addBand(report::BandKind::Detail, u"chamadas"_s, 12);
    for (int k = 0; k < 7; ++k)
        linha.addLabel({x[k], 0, w[k], 5}, report::field(campos[k])).setFont(pequeno);
    linha.addLabel({0, 5, 18, 5}, u"Operador:"_s).setFont(pequeno);
    linha.addLabel({18, 5, 40, 5}, report::field(u"operador"_s)).setFont(pequeno);
    linha.addLabel({60, 5, 10, 5}, u"Obs:"_s).setFont(pequeno);
    // Each note is a line of its own in this field, so the label wraps and grows in height instead
    // of stopping at its 5.
    linha.addLabel({70, 5, 120, 5}, report::field(u"texto"_s)).setFont(pequeno).setWordWrap(true).setAutoHeight(true);
    report::Band &rodape = r.addBand(report::BandKind::PageFooter, u"rodape"_s, 8);
    // The counts are fixed text worked out before the build, so the footer shows the totals of the
    // whole list rather than those of a page.
    rodape.addLabel({0, 1, 60, 5}, u"Atendidos: %1"_s.arg(n.atendimentos));
    rodape.addLabel({65, 1, 60, 5}, u"Resolvidos: %1"_s.arg(n.resolvidos));
    rodape.addLabel({130, 1, 60, 5}, u"Pendentes: %1"_s.arg(n.pendentes));
    return r.build();
}

} // namespace vx::registers
