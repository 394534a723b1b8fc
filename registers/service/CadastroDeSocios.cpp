/*
 * Keeps a customer row of t_cli together with its dependants and quotas, and turns the quotas into
 * receivable titles in t_rec. Carregar gathers one DadosDoSocio from three queries; Gravar and
 * Financiar take such a structure whole, and both end in GravarDependentesECotas inside their own
 * transaction. That last step rewrites the quotas from the list it is given, so the caller must
 * pass the complete list and not just what changed. Financiar works on a stored member only, so a
 * new one goes through Gravar first and continues with the code it returns.
 */
#include "registers/service/CadastroDeSocios.h"

#include "core/db/Counters.h"
#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/util/Documents.h"
#include "core/util/Error.h"
#include "core/util/TextFold.h"
#include "core/db/ValoresSql.h"
#include "registers/service/ErroNoCampo.h"

#include <QSqlQuery>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// A day is bound as its midnight, and an unset date as a null, so a blank birth date is stored as
// no date. Financiar writes and looks up due dates through this same function, which is what lets
// its duplicate check compare them for equality.
QVariant Dia(const QDate &d)
{
    return d.isValid() ? sql::momento(QDateTime(d, QTime(0, 0))) : QVariant(QMetaType::fromType<QString>());
}

// Gives the free texts one stored form, so " Ana " becomes "ANA". Fields that skip it in Gravar,
// such as the marital status and the blood type, keep the case they came in.
QString M(const QString &t)
{
    return t.trimmed().toUpper();
}

} // namespace

std::optional<DadosDoSocio> CadastroDeSocios::Carregar(int cdcli)
{
    // The columns are read by position below. Inserting one in the middle shifts each index after
    // it, so a change here has to be followed through the whole method.
    QSqlQuery q = m_session.exec(
        u"SELECT cdcli, cdemp, ativocli, tipocli, decli, cnpj_cpfcli, insc_rgcli, OrgaoEmisRG, UFEmisRG_IE, endcli, "
        "numcli, cepcli, estcli, cidcli, baicli, compcli, dddcli, fonecli, celcli, estadocivil, emailcli, nacionalidade, "
        "naturalidade, filiacao, cnh, classificacao, PlacaNac, PlacaMun, TipoSanguineo, nasctocli, dtadmissao, "
        "dataultalt, codvencli, portcli FROM t_cli WHERE cdcli = ?"_s,
        {cdcli});
    if (!q.next())
        return std::nullopt;
    DadosDoSocio s;
    s.cdcli = q.value(0).toInt();
    s.cdemp = q.value(1).toInt();
    // Only "S" counts as active; a null or any other letter loads as inactive, and the next save
    // then writes "N".
    s.ativo = q.value(2).toString().trimmed() == u"S"_s;
    // The pointers follow the order of the SELECT from its fourth column on: entry i receives
    // column i + 3, so entry 0 (tipocli) takes column 3 and entry 25 (tipoSanguineo) takes column
    // 28. A swapped pair would still compile and would load one field into another.
    QString *textos[] = {&s.tipocli,     &s.nome,        &s.documento,     &s.rg,        &s.orgaoEmissor,
                         &s.ufEmissao,   &s.endereco,    &s.numero,        &s.cep,       &s.uf,
                         &s.cidade,      &s.bairro,      &s.complemento,   &s.ddd,       &s.fone,
                         &s.celular,     &s.estadoCivil, &s.email,         &s.nacionalidade, &s.naturalidade,
                         &s.filiacao,    &s.cnh,         &s.classificacao, &s.placaNac,  &s.placaMun,
                         &s.tipoSanguineo};
    for (int i = 0; i < 26; ++i)
        *textos[i] = q.value(i + 3).toString().trimmed();
    s.nascimento = sql::lerMomento(q.value(29)).date();
    s.admissao = sql::lerMomento(q.value(30)).date();
    s.alteracao = sql::lerMomento(q.value(31));
    // A null reads as 0 here and in portcli, and Financiar takes 0 as "none" and uses the plan's
    // seller or holder instead.
    s.codvencli = q.value(32).toInt();
    s.portcli = q.value(33).toInt();
    QSqlQuery d = m_session.exec(
        u"SELECT autocod, nome, nascimento, fatorrh, sexo, tipo FROM t_dependente WHERE codcli = ? ORDER BY autocod"_s,
        {cdcli});
    while (d.next())
        s.dependentes << DependenteDoSocio{d.value(0).toInt(), d.value(1).toString().trimmed(),
                                           sql::lerMomento(d.value(2)).date(), d.value(3).toString().trimmed(),
                                           d.value(4).toString().trimmed(), d.value(5).toString().trimmed()};
    // The quota shows its account's name, whatever description it was stored
    // with; one without an account in the chart keeps its own, as the next
    // save rewrites the member's quotas from this list.
    QSqlQuery c = m_session.exec(u"SELECT a.codred, COALESCE(p.decta, a.descricao), a.valor FROM t_cotaassoc a "
                                 "LEFT JOIN t_placon p ON p.codred = a.codred WHERE a.codcli = ? ORDER BY a.autocod"_s,
                                 {cdcli});
    while (c.next())
        s.cotas << CotaDoSocio{c.value(0).toInt(), c.value(1).toString().trimmed(), Currency::fromVariant(c.value(2))};
    return s;
}

std::optional<int> CadastroDeSocios::PeloDocumento(const QString &documento, const QString &rg)
{
    QString sql = u"SELECT cdcli FROM t_cli WHERE NumberOnly(cnpj_cpfcli) = ?"_s;
    // The typed document is reduced to its digits because the column side goes through NumberOnly,
    // so punctuation on the screen does not hinder the match.
    QVariantList v{TextFold::digitsOnly(documento)};
    // Null and empty differ here: the default argument is null and leaves the registration out of
    // the search, while an empty but non-null text adds the condition and looks for a customer
    // whose registration is blank.
    if (!rg.isNull()) {
        // A registration left blank is sought as blank: bound as a null text
        // SQLite would compare it with nothing, PostgreSQL with ''.
        const QString digitos = TextFold::digitsOnly(rg);
        sql += u" AND NumberOnly(insc_rgcli) = ?"_s;
        v << (digitos.isNull() ? QStringLiteral("") : digitos);
    }
    // Several customers may share a document; the descending order makes the highest code the one
    // returned.
    QSqlQuery q = m_session.exec(sql + u" ORDER BY cdcli DESC"_s, v);
    // A document without digits finds nobody. Without this test it could match a customer stored
    // with a blank document.
    if (!q.next() || TextFold::digitsOnly(documento).isEmpty())
        return std::nullopt;
    return q.value(0).toInt();
}

QString CadastroDeSocios::Matricula(int cdcli)
{
    QSqlQuery q = m_session.exec(u"SELECT matricula FROM t_cli WHERE cdcli = ?"_s, {cdcli});
    // An unknown customer and one without a number both give an empty text, so the caller cannot
    // tell them apart by the result.
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

QList<QPair<int, QString>> CadastroDeSocios::ContasPelaDescricao(const QString &texto)
{
    // A "%" or "_" typed is sought as itself.
    const QString t = EscaparLike(texto.trimmed().toUpper());
    // The leading blank is tested on the raw text, as it is already gone from the trimmed one.
    // "caixa" searches "CAIXA%", " caixa" searches "%CAIXA%", and an empty text searches "%",
    // which lists the accounts that have a name.
    const QString padrao = (texto.startsWith(u' ') ? u"%"_s : QString()) + t + u"%"_s;
    QSqlQuery q = m_session.exec(
        u"SELECT codred, decta FROM t_placon WHERE UPPER(decta) LIKE ? ESCAPE '\\' ORDER BY decta, codred"_s, {padrao});
    QList<QPair<int, QString>> contas;
    while (q.next())
        contas << qMakePair(q.value(0).toInt(), q.value(1).toString().trimmed());
    return contas;
}

QStringList CadastroDeSocios::CidadesDoEstado(const QString &uf)
{
    // The state is compared trimmed but in the case given, which is also how Gravar registers
    // places, so a place it added is found under the same spelling.
    QSqlQuery q = m_session.exec(u"SELECT decid FROM t_cid WHERE uf = ? ORDER BY decid"_s, {uf.trimmed()});
    QStringList r;
    while (q.next())
        r << q.value(0).toString().trimmed();
    return r;
}

QStringList CadastroDeSocios::BairrosDaCidade(const QString &uf, const QString &cidade)
{
    // The district table knows only the city's key. Joining on state and name together keeps apart
    // two cities of the same name in different states.
    QSqlQuery q = m_session.exec(u"SELECT b.debai FROM t_bai b JOIN t_cid c ON c.autocod = b.codcid "
                                 "WHERE c.uf = ? AND c.decid = ? ORDER BY b.debai"_s,
                                 {uf.trimmed(), cidade.trimmed()});
    QStringList r;
    while (q.next())
        r << q.value(0).toString().trimmed();
    return r;
}

// The checks come first and stop at the first failure; most throw ErroNoCampo, which carries the
// name of the field concerned. `validar` switches off the document check alone, the others apply
// on every save. The structure is const, so the code of a new member reaches the caller only as
// the return value.
int CadastroDeSocios::Gravar(const DadosDoSocio &s, const QList<int> &dependentesExcluidos,
                             const QList<int> &contasExcluidas, bool validar, const AutorDoSocio &autor,
                             const QDateTime &agora)
{
    const QString tipo = s.tipocli.trimmed();
    if (tipo != u"F"_s && tipo != u"J"_s)
        throw ErroNoCampo(u"Informe se o Cliente é pessoa F-Física/J-Jurídica"_s, u"cbTipo"_s);
    if (s.nome.trimmed().isEmpty())
        throw ErroNoCampo(u"Informe o Nome do Cliente"_s, u"edNome"_s);
    const QString documento = TextFold::digitsOnly(s.documento);
    if (validar) {
        if (tipo == u"J"_s) {
            // Six leading zeros count as a document not filled in, so the message asks for it
            // instead of calling it invalid.
            if (documento.isEmpty() || documento.startsWith(u"000000"_s))
                throw ErroNoCampo(u"Informe o CNPJ"_s, u"edDocumento"_s);
            // The length chooses the check for a type J customer: 11 digits go to CPFValido, 14
            // digits to CNPJValido, with the border at 12.
            if (!(documento.size() < 12 ? CPFValido(documento) : CNPJValido(documento)))
                throw ErroNoCampo(u"\n CPF inválido"_s, u"edDocumento"_s);
        } else {
            if (documento.isEmpty())
                throw ErroNoCampo(u"Informe o CPF"_s, u"edDocumento"_s);
            if (!CPFValido(documento))
                throw ErroNoCampo(u"\nCPF inválido"_s, u"edDocumento"_s);
        }
    }
    const QString cep = TextFold::digitsOnly(s.cep);
    if (tipo == u"J"_s) {
        struct Exigido
        {
            QString valor;
            const char16_t *mensagem;
            const char16_t *campo;
        };
        // These are demanded of type J only, and the first blank one in this order is reported.
        // The postal code enters as its digits, so a text without digits counts as blank here.
        for (const Exigido &e : {Exigido{s.ufEmissao, u"Informe a Unidade da Federação", u"edUfEmissao"},
                                 Exigido{s.bairro, u"Informe o Bairro", u"cbBairro"},
                                 Exigido{s.endereco, u"Informe o Endereço do Cliente!", u"edEndereco"},
                                 Exigido{s.numero, u"Informe o Nº do Cliente!", u"edNumero"},
                                 Exigido{cep, u"Informe o CEP do Cliente!", u"edCep"}})
            if (e.valor.trimmed().isEmpty())
                throw ErroNoCampo(QString::fromUtf16(e.mensagem), QString::fromUtf16(e.campo));
    }
    // The length is measured on digits, so "01310-100" passes as 01310100. For type F a blank
    // postal code is also refused here, as the list above did not run for it.
    if (cep.size() != 8)
        throw ErroNoCampo(u"CEP informado é inválido!"_s, u"edCep"_s);
    // Checked before anything is written: the places are not stored for a
    // member that is refused.
    for (const QString &t : {s.nome, s.endereco, s.bairro, s.cidade, s.uf, cep, s.ddd, s.fone})
        if (t.trimmed().isEmpty())
            throw Error(u"Os campos NOME, ENDEREÇO, BAIRRO, CIDADE, UF, CEP, DDD E TELEFONE são obrigatórios"_s);

    // The places, the customer row and its lists are committed together at the end of the method.
    // Everything that writes must stay between this line and the commit.
    Transaction t(m_session);
    // The state, city and district are registered when new.
    const QString uf = s.uf.trimmed(), cidade = s.cidade.trimmed(), bairro = s.bairro.trimmed();
    QVariant cduf = m_session.scalar(u"SELECT cduf FROM t_uf WHERE uf = ?"_s, {uf});
    // Both no row and a null key lead to the insert. A new state gets its abbreviation as its name
    // too, the only text known here. State, city and district have to be settled in this order,
    // since each insert needs the key found just before.
    if (!cduf.isValid() || cduf.isNull())
        cduf = m_session.scalar(u"INSERT INTO t_uf (uf, deuf) VALUES (?, ?) RETURNING cduf"_s, {uf, uf});
    QVariant cid = m_session.scalar(u"SELECT autocod FROM t_cid WHERE uf = ? AND decid = ?"_s, {uf, cidade});
    if (!cid.isValid() || cid.isNull())
        cid = m_session.scalar(u"INSERT INTO t_cid (uf, decid, cduf) VALUES (?, ?, ?) RETURNING autocod"_s,
                               {uf, cidade, cduf});
    if (m_session.scalar(u"SELECT COUNT(*) FROM t_bai WHERE codcid = ? AND debai = ?"_s, {cid, bairro}).toInt() == 0)
        m_session.command(u"INSERT INTO t_bai (codcid, debai) VALUES (?, ?)"_s, {cid, bairro});

    // Names and values are paired by position across this list and the next: a column added here
    // needs its value at the same place there. codvencli and portcli are loaded by Carregar but
    // are not in the list, so a save leaves them as stored.
    const QStringList colunas{u"ativocli"_s,   u"tipocli"_s,      u"decli"_s,        u"cnpj_cpfcli"_s,  u"insc_rgcli"_s,
                              u"OrgaoEmisRG"_s, u"UFEmisRG_IE"_s, u"endcli"_s,       u"numcli"_s,       u"cepcli"_s,
                              u"estcli"_s,     u"cidcli"_s,       u"baicli"_s,       u"compcli"_s,      u"dddcli"_s,
                              u"fonecli"_s,    u"celcli"_s,       u"estadocivil"_s,  u"emailcli"_s,     u"nasctocli"_s,
                              u"nacionalidade"_s, u"naturalidade"_s, u"filiacao"_s,  u"cnh"_s,          u"classificacao"_s,
                              u"dtadmissao"_s, u"PlacaNac"_s,     u"PlacaMun"_s,     u"TipoSanguineo"_s, u"dataultalt"_s,
                              u"updatedat"_s};
    const QVariantList valores{s.ativo ? u"S"_s : u"N"_s, tipo, M(s.nome), documento, TextFold::digitsOnly(s.rg), M(s.orgaoEmissor),
                               M(s.ufEmissao), M(s.endereco), M(s.numero), cep, uf, cidade, bairro, M(s.complemento),
                               s.ddd.trimmed(), s.fone.trimmed(), s.celular.trimmed(), s.estadoCivil, M(s.email),
                               Dia(s.nascimento), M(s.nacionalidade), M(s.naturalidade), M(s.filiacao), M(s.cnh),
                               M(s.classificacao), Dia(s.admissao), M(s.placaNac), M(s.placaMun), s.tipoSanguineo,
                               sql::momento(agora), sql::momento(agora)};
    int cdcli = s.cdcli;
    int empcli = s.cdemp;
    if (cdcli <= 0) {
        empcli = autor.empresa;
        QVariantList v = valores;
        // These five values match the five column names appended to the insert, in that order. The
        // new customer belongs to the company of whoever saves, whatever s.cdemp holds. With the
        // 31 common values the list has 36, which gives 35 times "?, " and a last "?".
        v << empcli << Dia(agora.date()) << Dia(agora.date()) << autor.hostname << autor.ip;
        cdcli = m_session
                    .scalar(u"INSERT INTO t_cli ("_s + colunas.join(u", "_s)
                                + u", cdemp, datacadcli, createdat, hostname, ip) VALUES ("_s
                                + QString(u"?, "_s).repeated(int(v.size()) - 1) + u"?) RETURNING cdcli"_s,
                            v)
                    .toInt();
    } else {
        QStringList sets;
        for (const QString &c : colunas)
            sets << c + u" = ?"_s;
        QVariantList v = valores;
        // The code is bound twice, in the order of the last two placeholders: as text for
        // matricula, then as the key of the WHERE. Member 42 with a blank matricula gets "42"; one
        // holding "A7" keeps it.
        v << QString::number(cdcli) << cdcli;
        // The code becomes the registration number of a member without one; a
        // number the member already has stays, as its cards are found by it.
        if (m_session.command(u"UPDATE t_cli SET "_s + sets.join(u", "_s)
                                  + u", createdat = COALESCE(datacadcli, createdat), matricula = COALESCE(NULLIF(TRIM(matricula), ''), ?) "
                                    "WHERE cdcli = ?"_s,
                              v)
            != 1)
            throw Error(u"Cliente não encontrado!"_s);
        // A structure filled without the company takes it from the stored row, because the quotas
        // written next carry it.
        if (empcli <= 0)
            empcli = m_session.scalar(u"SELECT cdemp FROM t_cli WHERE cdcli = ?"_s, {cdcli}).toInt();
    }
    GravarDependentesECotas(cdcli, empcli, s, dependentesExcluidos, contasExcluidas, autor);
    t.commit();
    return cdcli;
}

// Opens no transaction of its own, so the caller must hold one: between the delete and the inserts
// the member has no quotas at all. The removals come last, so that they are weighed against the
// lists just written.
void CadastroDeSocios::GravarDependentesECotas(int cdcli, int empcli, const DadosDoSocio &s,
                                               const QList<int> &dependentesExcluidos,
                                               const QList<int> &contasExcluidas, const AutorDoSocio &autor)
{
    // A code is typed freely on the screen: only the member's own dependant
    // of that code is updated or removed, never another member's; a code the
    // member has none of is a new dependant.
    for (const DependenteDoSocio &d : s.dependentes) {
        // One list serves both statements, and the update appends the code and the owner for its
        // WHERE. A code of zero or less skips the update at once; an update that touches no row
        // falls through to the insert, where the database gives the code and the typed one is not
        // used. Names are cut at 60 characters.
        const QVariantList v{M(d.nome).left(60), Dia(d.nascimento), d.fatorrh, d.sexo, d.tipo, cdcli};
        if (d.autocod <= 0
            || m_session.command(u"UPDATE t_dependente SET nome = ?, nascimento = ?, fatorrh = ?, sexo = ?, tipo = ?, "
                                 "codcli = ? WHERE autocod = ? AND codcli = ?"_s,
                                 v + QVariantList{d.autocod, cdcli})
                   == 0)
            m_session.command(u"INSERT INTO t_dependente (nome, nascimento, fatorrh, sexo, tipo, codcli) "
                              "VALUES (?, ?, ?, ?, ?, ?)"_s,
                              v);
    }
    // The list holds every quota of the member, whichever company wrote it, so
    // all of them are replaced: rows written from another company would
    // otherwise survive the delete and come back doubled at the next load.
    m_session.command(u"DELETE FROM t_cotaassoc WHERE codcli = ?"_s, {cdcli});
    for (const CotaDoSocio &c : s.cotas)
        m_session.command(u"INSERT INTO t_cotaassoc (cdemp, codcli, empcli, codred, valor, descricao) "
                          "VALUES (?, ?, ?, ?, ?, ?)"_s,
                          {autor.empresa, cdcli, empcli, c.codigo, c.valor.toVariant(), c.descricao.trimmed()});
    // A row removed from a list goes; what the list still holds was just
    // written and stays: a dependant added back under its code, a quota of
    // an account removed from another row.
    for (int autocod : dependentesExcluidos)
        if (std::none_of(s.dependentes.begin(), s.dependentes.end(),
                         [autocod](const DependenteDoSocio &d) { return d.autocod == autocod; }))
            m_session.command(u"DELETE FROM t_dependente WHERE autocod = ? AND codcli = ?"_s, {autocod, cdcli});
    for (int codred : contasExcluidas)
        if (std::none_of(s.cotas.begin(), s.cotas.end(), [codred](const CotaDoSocio &c) { return c.codigo == codred; }))
            m_session.command(u"DELETE FROM t_cotaassoc WHERE codcli = ? AND codred = ?"_s, {cdcli, codred});
}

void CadastroDeSocios::Excluir(int cdcli, const AutorDoSocio &autor, const QDateTime &agora)
{
    Transaction t(m_session);
    // Any sale or title blocks the deletion, whatever the title's status, so a settled one counts
    // as much as an open one.
    if (m_session.scalar(u"SELECT COUNT(*) FROM t_vendas WHERE cdcli_v = ?"_s, {cdcli}).toInt() > 0
        || m_session.scalar(u"SELECT COUNT(*) FROM t_rec WHERE codcli = ?"_s, {cdcli}).toInt() > 0)
        throw Error(u"Este cliente não pode ser excluído,  pois já existem movimentos para ele!"_s);
    m_session.command(u"DELETE FROM t_cotaassoc WHERE codcli = ?"_s, {cdcli});
    // The customer row stays, marked as deleted and inactive, with the user and machine that did
    // it. The quotas are really removed, while the dependants are left in their table.
    m_session.command(u"UPDATE t_cli SET isdeleted = ?, usucadcli = ?, hostname = ?, ativocli = 'N', updatedat = ? "
                      "WHERE cdcli = ?"_s,
                      {true, autor.usuario, autor.hostname, sql::momento(agora), cdcli});
    t.commit();
}

QList<ParcelaDoFinanciamento> CadastroDeSocios::Parcelas(Currency valor, const PlanoDoFinanciamento &p)
{
    QList<ParcelaDoFinanciamento> r;
    // A count of zero or less is taken as one, which also keeps the division below from dividing
    // by zero.
    const int n = std::max(1, p.parcelas);
    // The amount keeps the currency's four decimals: the remainder on the
    // first instalment makes the instalments add up to it exactly.
    const Currency total = p.jurosNasParcelas && p.juros > Currency() ? valor + valor * p.juros / 100 : valor;
    // Each instalment is cut to whole units and the first takes what is left. 100 in 3 gives a
    // base of 33 and a remainder of 1, so 34, 33, 33; with 10 percent interest on the instalments
    // the total is 110, so 38, 36, 36.
    const Currency base = (total / n).truncated(0);
    const Currency resto = total - base * n;
    QDate anterior;
    for (int i = 0; i < n; ++i) {
        // Each date is counted from the first due date and not from the one before, so a move from
        // Sunday to Monday does not push the later ones.
        QDate d = p.primeiroVencimento.addDays(qint64(p.periodo) * i);
        if (d.dayOfWeek() == Qt::Sunday)
            d = d.addDays(1);
        // Contract mode keeps the day of the month. From 10 January with a period of 30, the
        // second date falls on 9 February and is set to 10 February.
        if (p.contrato && i > 0) {
            // The first due date's day in the month reached; February stops at 28.
            const int dia = d.month() == 2 ? std::min(p.primeiroVencimento.day(), 28)
                                           : std::min(p.primeiroVencimento.day(), QDate(d.year(), d.month(), 1).daysInMonth());
            d = QDate(d.year(), d.month(), dia);
            // Two steps can land in the same month and so on the same day. From a Wednesday 1
            // January, 30 days lead to 31 January, which is set back to 1 January; adding that
            // month's 31 days gives 1 February.
            if (d == anterior)
                d = d.addDays(d.daysInMonth());
        }
        anterior = d;
        // In contract mode the quota's own value is repeated on each date, with neither the split
        // nor the interest applied.
        r << ParcelaDoFinanciamento{i + 1, d, p.contrato ? valor : (i == 0 ? base + resto : base)};
    }
    return r;
}

qint64 CadastroDeSocios::Financiar(const DadosDoSocio &s, const PlanoDoFinanciamento &p, const AutorDoSocio &autor,
                                   const QDate &hoje, const Decisao &duplicado,
                                   const QList<int> &dependentesExcluidos, const QList<int> &contasExcluidas)
{
    if (s.cdcli <= 0)
        throw Error(u"Grave o sócio antes de gerar o financiamento."_s);
    if (s.cotas.isEmpty())
        throw Error(u"O sócio não tem contas para financiar."_s);
    if (!p.primeiroVencimento.isValid() || p.parcelas < 1)
        throw Error(u"Informe o número de parcelas e o primeiro vencimento."_s);
    Transaction t(m_session);
    // One number is drawn for the whole run, before it is known what will be written. If
    // `duplicado` declines everything, no title is stored and the number is returned all the same.
    const qint64 nrtit = Counters::next(m_session, u"T_REC.NRTIT"_s, u"SELECT MAX(NRTIT) FROM T_REC"_s);
    // A plan rate above zero wins over the company's. This choice only fills the title's
    // late-payment columns: Parcelas looks at the plan's rate alone, so the company's rate does
    // not raise the instalments.
    const Currency juros = p.juros > Currency() ? p.juros : p.jurosDaEmpresa;
    const Currency multa = p.multa > Currency() ? p.multa : p.multaDaEmpresa;
    auto sn = [](bool b) { return b ? u"S"_s : u"N"_s; };
    // The quotas share the run's number; their instalments are numbered on
    // through the run, as a number and sequence name one title. The text
    // keeps each quota's own instalment number.
    int sequencia = 0;
    for (const CotaDoSocio &c : s.cotas) {
        for (const ParcelaDoFinanciamento &parcela : Parcelas(c.valor, p)) {
            // The account is not part of the comparison, and titles inserted earlier in this run
            // are seen too. Two quotas of equal value therefore repeat each other's dates, and the
            // second one's instalments are put to `duplicado`.
            const bool repetido =
                m_session
                    .scalar(u"SELECT COUNT(*) FROM t_rec WHERE codcli = ? AND statit = 'A' AND ventit = ? AND valtit = ?"_s,
                            {s.cdcli, Dia(parcela.vencimento), parcela.valor.toVariant()})
                    .toInt()
                > 0;
            // Without a callback a repeated instalment is skipped.
            if (repetido && !(duplicado && duplicado(parcela)))
                continue;
            // Counted only once the instalment is sure to be written, so skipped ones leave no
            // gap: two quotas of three with one declined give 1 to 5.
            ++sequencia;
            // The figure after the slash is the year of the first due date, not the number of
            // instalments; the third instalment reads "03/" and that year, even when it falls due
            // in the next.
            const QString obs = u"%1 - %2/%3 Plano: %4"_s.arg(c.descricao.trimmed())
                                    .arg(parcela.seq, 2, 10, QChar(u'0'))
                                    .arg(p.primeiroVencimento.year())
                                    .arg(p.plano);
            // The status 'A' is the one the duplicate check above looks for. The current and the
            // original value start out equal, and the member's own seller and holder go before the
            // plan's.
            m_session.command(
                u"INSERT INTO t_rec (codemp, nrtit, seqtit, codcli, empcli, codred, valtit, VALTITORIG, ventit, dtreg, "
                "dtsta, statit, ususta, jurdia, mulven, JUROSPORPERIODO, MULTAPORPERIODO, JUROSNOVALOR, periodo, vencli, "
                "codpor, cdtpg, obstit, geradopor, protestosn, numnf, emtbor, nossonum, numof, custas, vldesc, nrven, "
                "codlote) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'A', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'IN', 'N', '', '', "
                "'', '', 0, 0, 0, 0)"_s,
                {autor.empresa, nrtit, sequencia, s.cdcli, s.cdemp, c.codigo, parcela.valor.toVariant(),
                 parcela.valor.toVariant(), Dia(parcela.vencimento), Dia(hoje), Dia(hoje), autor.usuario,
                 juros.toVariant(), multa.toVariant(), sn(p.jurosPorPeriodo), sn(p.multaPorPeriodo),
                 sn(p.jurosNasParcelas), p.periodo, s.codvencli > 0 ? s.codvencli : p.vendedor,
                 s.portcli > 0 ? s.portcli : p.portador, p.cdtpg, obs});
        }
    }
    const int empcli =
        s.cdemp > 0 ? s.cdemp : m_session.scalar(u"SELECT cdemp FROM t_cli WHERE cdcli = ?"_s, {s.cdcli}).toInt();
    // The lists are stored in the same transaction as the titles, so a failure here also keeps the
    // run from being committed.
    GravarDependentesECotas(s.cdcli, empcli, s, dependentesExcluidos, contasExcluidas, autor);
    t.commit();
    return nrtit;
}

} // namespace vx::registers
