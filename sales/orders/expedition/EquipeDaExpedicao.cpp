/*
 * Keeps the expedition's staff and vehicle registers and checks the password of the person
 * confirming a step. Lists and single reads return trimmed copies of the rows. The two save
 * functions decide between UPDATE and INSERT themselves, and the two delete functions first look
 * for loads in t_romfre that still name the record. The password check goes through the shared
 * attempt counter before and after reading t_sepcon, so its order of calls matters.
 */
#include "sales/orders/expedition/EquipeDaExpedicao.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/shell/Senhas.h"
#include "core/util/ControleDeTentativas.h"
#include "core/util/Error.h"
#include "core/util/PasswordHash.h"

using namespace Qt::StringLiterals;

namespace vx::sales::expedicao {

namespace sql = procedures::sql;

namespace {

const QString FormDoLog = u"TF_Expedicao"_s;
// Shared by the staff and the vehicle deletes, so the same text appears for both.
const QString ComMovimento = u"Erro!, Existe movimento para este fornecedor!"_s;

} // namespace

QString LetraDoTipo(TipoDaEquipe tipo)
{
    return tipo == TipoDaEquipe::Conferente ? u"C"_s : u"M"_s;
}

QList<PessoaDaEquipe> EquipeAtiva(Session &s, TipoDaEquipe tipo)
{
    QList<PessoaDaEquipe> r;
    // The code breaks ties between equal names, which keeps the list order stable.
    QSqlQuery q = s.exec(u"SELECT cdsep, desep FROM t_sepcon WHERE tpsep = ? AND ativosn = 'S' ORDER BY desep, cdsep"_s,
                         {LetraDoTipo(tipo)});
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString().trimmed()});
    return r;
}

QString TextoDaPessoa(const PessoaDaEquipe &p, int digitos)
{
    // The width is a minimum: code 7 with three digits gives "007 - " and the name, while 1234 is
    // shown whole.
    return u"%1 - %2"_s.arg(p.cdsep, digitos, 10, QLatin1Char('0')).arg(p.nome);
}

ConferenciaDaEquipe::ConferenciaDaEquipe(Session &s, ControleDeTentativas &tentativas)
    : m_s(s)
    , m_tentativas(tentativas)
{
}

std::optional<PessoaDaEquipe> ConferenciaDaEquipe::Conferir(int cdsep, TipoDaEquipe tipo, const QString &senha)
{
    // The key holds the code without the kind, so failures as checker and as driver add up on the
    // same counter.
    const QString chave = u"equipe:%1"_s.arg(cdsep);
    const QString quem = u"%1 %2"_s.arg(tipo == TipoDaEquipe::Conferente ? u"conferente"_s : u"motorista"_s).arg(cdsep);
    // Comes before the query: a person who must wait is stopped by the exception, and no password
    // is compared.
    shell::ExigirAcessoLiberado(m_tentativas, chave, quem, FormDoLog);
    QSqlQuery q = m_s.exec(u"SELECT desep, senha FROM t_sepcon WHERE cdsep = ? AND tpsep = ? AND ativosn = 'S'"_s,
                           {cdsep, LetraDoTipo(tipo)});
    // Person and hash are copied out so the query can be finished before the password is checked
    // and the attempt recorded.
    std::optional<PessoaDaEquipe> achou;
    QString hash;
    if (q.next()) {
        achou = PessoaDaEquipe{cdsep, q.value(0).toString().trimmed()};
        hash = q.value(1).toString().trimmed();
    }
    q.finish();
    if (achou && shell::VerificarSenha(senha, hash)) {
        m_tentativas.registrarSucesso(chave);
        return achou;
    }
    // Reached both when no active person of that kind was found and when the password differs; the
    // caller gets the same nullopt for either.
    shell::RegistrarFalhaDeAcesso(m_tentativas, chave, quem, FormDoLog);
    return std::nullopt;
}

std::optional<MembroDaEquipe> LerMembro(Session &s, int cdsep)
{
    // No filter on ativosn, unlike the pick list, so inactive people can be opened too. The values
    // below are read by position and must follow this column order.
    QSqlQuery q = s.exec(u"SELECT cdsep, cdemp, desep, nrocart, categoria, vencart, fonecel, tpsep, ativosn, senha "
                         "FROM t_sepcon WHERE cdsep = ?"_s,
                         {cdsep});
    if (!q.next())
        return std::nullopt;
    MembroDaEquipe m;
    m.cdsep = q.value(0).toInt();
    m.cdemp = q.value(1).toInt();
    m.desep = q.value(2).toString().trimmed();
    m.nrocart = q.value(3).toString().trimmed();
    m.categoria = q.value(4).toString().trimmed();
    m.vencart = sql::dateTime(q.value(5)).date();
    m.fonecel = q.value(6).toString().trimmed();
    m.tpsep = q.value(7).toString().trimmed();
    m.ativosn = q.value(8).toString().trimmed();
    // Just the presence of a hash is passed on; the hash itself stays out of the struct.
    m.temSenha = !q.value(9).toString().trimmed().isEmpty();
    return m;
}

int GravarMembro(Session &s, const MembroDaEquipe &m)
{
    // Names and values are parallel lists: an entry added to one needs its partner at the same
    // place in the other, as the password does below.
    QStringList colunas{u"cdemp"_s, u"desep"_s, u"nrocart"_s, u"categoria"_s, u"vencart"_s, u"fonecel"_s,
                        u"tpsep"_s, u"ativosn"_s};
    QVariantList valores{m.cdemp, sql::fit(u"T_SEPCON"_s, u"DESEP"_s, m.desep),
                         sql::fit(u"T_SEPCON"_s, u"NROCART"_s, m.nrocart),
                         sql::fit(u"T_SEPCON"_s, u"CATEGORIA"_s, m.categoria), sql::bindDate(m.vencart),
                         sql::fit(u"T_SEPCON"_s, u"FONECEL"_s, m.fonecel), sql::fit(u"T_SEPCON"_s, u"TPSEP"_s, m.tpsep),
                         sql::fit(u"T_SEPCON"_s, u"ATIVOSN"_s, m.ativosn)};
    // The password box left untouched keeps the stored hash.
    if (!m.novaSenha.isEmpty()) {
        colunas << u"senha"_s;
        valores << PasswordHash::hash(m.novaSenha);
    }
    // A code above zero that is not in the table also falls through to the INSERT, which leaves
    // cdsep out. The stored code may then differ from m.cdsep, so callers must go on with the
    // returned one.
    if (m.cdsep > 0 && s.scalar(u"SELECT cdsep FROM t_sepcon WHERE cdsep = ?"_s, {m.cdsep}).isValid()) {
        QStringList sets;
        for (const QString &c : colunas)
            sets << c + u" = ?"_s;
        // Appended last because the WHERE placeholder follows those of the SET list.
        valores << m.cdsep;
        s.command(u"UPDATE t_sepcon SET %1 WHERE cdsep = ?"_s.arg(sets.join(u", "_s)), valores);
        return m.cdsep;
    }
    QStringList marcas;
    for (qsizetype i = 0; i < colunas.size(); ++i)
        marcas << u"?"_s;
    return s.scalar(u"INSERT INTO t_sepcon (%1) VALUES (%2) RETURNING cdsep"_s.arg(colunas.join(u", "_s), marcas.join(u", "_s)),
                    valores)
        .toInt();
}

void ExcluirMembro(Session &s, int cdsep)
{
    Transaction tx(s);
    // Either role in a load blocks the delete. The exception leaves before the DELETE and the
    // commit.
    if (s.scalar(u"SELECT COUNT(*) FROM t_romfre WHERE confer = ? OR motoris = ?"_s, {cdsep, cdsep}).toInt() > 0)
        throw Error(ComMovimento);
    s.command(u"DELETE FROM t_sepcon WHERE cdsep = ?"_s, {cdsep});
    tx.commit();
}

namespace {

Veiculo veiculoDe(const QSqlQuery &q)
{
    // The positions follow ColunasDoVeiculo; a change in that list must be repeated here.
    Veiculo v;
    v.placa = q.value(0).toString().trimmed();
    v.decar = q.value(1).toString().trimmed();
    v.ano = q.value(2).toInt();
    v.valbem = sql::money(q.value(3));
    v.capida = sql::money(q.value(4));
    v.km = q.value(5).toInt();
    v.cor = q.value(6).toString().trimmed();
    v.codred = q.value(7).toInt();
    v.litrosKm = sql::money(q.value(8));
    v.cartego = q.value(9).toString().trimmed();
    return v;
}

// Also the column list of the INSERT in GravarVeiculo, whose values start with the plate for that
// reason.
const QString ColunasDoVeiculo = u"placa, decar, ano, valbem, capida, km, cor, codred, litroskm, cartego"_s;

} // namespace

std::optional<Veiculo> LerVeiculo(Session &s, const QString &placa)
{
    QSqlQuery q = s.exec(u"SELECT %1 FROM t_frota WHERE placa = ?"_s.arg(ColunasDoVeiculo), {placa.trimmed()});
    if (!q.next())
        return std::nullopt;
    return veiculoDe(q);
}

QList<Veiculo> Frota(Session &s)
{
    QList<Veiculo> r;
    QSqlQuery q = s.exec(u"SELECT %1 FROM t_frota ORDER BY placa"_s.arg(ColunasDoVeiculo));
    while (q.next())
        r << veiculoDe(q);
    return r;
}

void GravarVeiculo(Session &s, const Veiculo &v)
{
    const QString placa = v.placa.trimmed();
    if (placa.isEmpty())
        throw Error(u"Informe a placa do veículo!"_s);
    // Leaves the plate out because the UPDATE binds it last, in the WHERE, and the INSERT binds it
    // first.
    const QVariantList dados{sql::fit(u"T_FROTA"_s, u"DECAR"_s, v.decar), v.ano, v.valbem.toVariant(),
                             v.capida.toVariant(), v.km, sql::fit(u"T_FROTA"_s, u"COR"_s, v.cor), v.codred,
                             v.litrosKm.toVariant(), sql::fit(u"T_FROTA"_s, u"CARTEGO"_s, v.cartego)};
    Transaction tx(s);
    QVariantList valores = dados;
    valores << placa;
    // Zero rows changed means the plate is not registered yet, and the same data is then inserted
    // within the same transaction.
    if (s.command(u"UPDATE t_frota SET decar = ?, ano = ?, valbem = ?, capida = ?, km = ?, cor = ?, codred = ?, "
                  "litroskm = ?, cartego = ? WHERE placa = ?"_s,
                  valores)
        == 0) {
        valores = QVariantList{sql::fit(u"T_FROTA"_s, u"PLACA"_s, placa)} + dados;
        s.command(u"INSERT INTO t_frota (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s.arg(ColunasDoVeiculo), valores);
    }
    tx.commit();
}

void ExcluirVeiculo(Session &s, const QString &placa)
{
    Transaction tx(s);
    if (s.scalar(u"SELECT COUNT(*) FROM t_romfre WHERE placa = ?"_s, {placa.trimmed()}).toInt() > 0)
        throw Error(ComMovimento);
    s.command(u"DELETE FROM t_frota WHERE placa = ?"_s, {placa.trimmed()});
    tx.commit();
}

QString NomeDaConta(Session &s, int codred)
{
    // Without a matching row the scalar is an invalid QVariant, which turns into an empty string.
    return s.scalar(u"SELECT decta FROM t_placon WHERE codred = ?"_s, {codred}).toString().trimmed();
}

bool EmpresaExiste(Session &s, int cdemp)
{
    return s.scalar(u"SELECT cdemp FROM t_emp WHERE cdemp = ?"_s, {cdemp}).isValid();
}

} // namespace vx::sales::expedicao
