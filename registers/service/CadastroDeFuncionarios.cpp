/*
 * Loads and stores employees, their salary periods and the payroll charges. An employee is a
 * customer row and an employment row that share company and code, plus dependants and salary
 * periods; the period whose dataFinal is null is the current one. Gravar opens the first period of
 * a new employee, and after that TrocarSalario closes it and opens the next. A charge keeps its
 * value in a second table, one for rates and one for quotas, under the charge's own key. The
 * saving methods check their input first and then write all their rows in one transaction.
 */
#include "registers/service/CadastroDeFuncionarios.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "core/db/ValoresSql.h"
#include "core/procedures/SqlSupport.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// A day is stored as the moment of its midnight. An invalid date becomes a null variant, so a
// missing dismissal day is stored as NULL and not as some day.
QVariant Dia(const QDate &d)
{
    return d.isValid() ? sql::momento(QDateTime(d, QTime(0, 0))) : QVariant(QMetaType::fromType<QString>());
}

// The reverse of Dia: the calendar day is kept and the time of day dropped.
QDate LerDia(const QVariant &v)
{
    return sql::lerMomento(v).date();
}

} // namespace

// The employment row and the customer row must both exist, as they are joined. A missing salary
// period does not hide the employee; it leaves cdCargo and cdSalario at 0. cidade and uf are not
// filled, so a record saved as loaded takes them from its district in Gravar.
std::optional<DadosDoFuncionario> CadastroDeFuncionarios::Carregar(int cdemp, int cdcli)
{
    // The columns are read by position below: 0 to 15 are texts, 16 to 18 days, 19 to 22 codes,
    // and 23 the start of the open period. The null test on dataFinal belongs to the join; in the
    // WHERE it would drop an employee whose periods are all closed.
    QSqlQuery q = m_session.exec(
        u"SELECT f.matricula, c.decli, c.cnpj_cpfcli, c.insc_rgcli, f.ctps, f.pis, c.endcli, c.cepcli, c.dddcli, "
        "c.fonecli, c.celcli, c.emailcli, f.conta, f.obs, f.htrabalho, f.foto, c.nasctocli, f.admisao, f.demisao, "
        "f.cdBairro, f.cdBanco, s.cdCargo, s.cdSalario, s.dataInicio FROM t_funcionario f "
        "JOIN t_cli c ON c.cdcli = f.cdcli AND c.cdemp = f.cdemp "
        "LEFT JOIN t_salarioFuncionario s ON s.cdcli = f.cdcli AND s.cdemp = f.cdemp AND s.dataFinal IS NULL "
        "WHERE f.cdemp = ? AND f.cdcli = ?"_s,
        {cdemp, cdcli});
    if (!q.next())
        return std::nullopt;
    DadosDoFuncionario d;
    d.cdemp = cdemp;
    d.cdcli = cdcli;
    // Same order as the first sixteen columns of the SELECT: textos[1] is nome, and column 1 is
    // c.decli. A text added here needs its column at the same place there and a higher bound in
    // the loop.
    QString *textos[] = {&d.matricula, &d.nome,  &d.cpf,     &d.rg,    &d.ctps,  &d.pis,      &d.endereco, &d.cep,
                         &d.ddd,       &d.fone,  &d.celular, &d.email, &d.conta, &d.obs,      &d.htrabalho, &d.foto};
    for (int i = 0; i < 16; ++i)
        *textos[i] = q.value(i).toString().trimmed();
    d.nascimento = LerDia(q.value(16));
    d.admissao = LerDia(q.value(17));
    d.demissao = LerDia(q.value(18));
    // A null code reads as 0, which Gravar takes as not filled in.
    d.cdBairro = q.value(19).toInt();
    d.cdBanco = q.value(20).toInt();
    d.cdCargo = q.value(21).toInt();
    d.cdSalario = q.value(22).toInt();
    d.inicio = LerDia(q.value(23));
    // Ordered by key, so the dependants come back in a steady order. Each brings the key by which
    // Gravar updates it.
    QSqlQuery dq = m_session.exec(u"SELECT autocod, nome, dataNascimento, deficiente FROM t_dependenteFuncionario "
                                  "WHERE cdemp = ? AND cdcli = ? ORDER BY autocod"_s,
                                  {cdemp, cdcli});
    while (dq.next())
        d.dependentes << DependenteDoFuncionario{dq.value(0).toInt(), dq.value(1).toString().trimmed(),
                                                 LerDia(dq.value(2)), dq.value(3).toString().trimmed() == u"S"_s};
    return d;
}

QVariantList CadastroDeFuncionarios::CodigosDosFuncionarios(int cdemp)
{
    QSqlQuery q = m_session.exec(u"SELECT cdcli FROM t_funcionario WHERE cdemp = ? ORDER BY cdcli"_s, {cdemp});
    QVariantList r;
    while (q.next())
        r << q.value(0).toInt();
    return r;
}

// The checks go from the fields in memory, to the codes asked of the database, to the address,
// which needs the district's row.
int CadastroDeFuncionarios::Gravar(const DadosDoFuncionario &d, const QDateTime &agora)
{
    // An employee already stored is exempt from the checks on position, range and start day: his
    // periods change through TrocarSalario, and the update branch does not write them.
    const bool novo = d.cdcli <= 0;
    auto vazio = [](const QString &t) { return t.trimmed().isEmpty(); };
    // In the screen's order; each names the box that gets the focus.
    const struct
    {
        bool falta;
        const char16_t *mensagem;
        const char *campo;
    } campos[] = {
        {d.cdemp <= 0, u"Campo Empresa Obrigatório", "dbcdemp"},
        {vazio(d.matricula), u"Campo Matrícula Obrigatório", "edMatricula"},
        {vazio(d.nome), u"Campo Nome Obrigatório", "edNome"},
        {vazio(d.cpf), u"Campo CPF Obrigatório", "edCpf"},
        {vazio(d.rg), u"Campo RG Obrigatório", "edRg"},
        {vazio(d.ctps), u"Campo CTPS Obrigatório", "edCtps"},
        {vazio(d.pis), u"Campo PIS Obrigatório", "edPis"},
        {!d.nascimento.isValid(), u"Campo Data Nascimento Obrigatório", "edNascimento"},
        {!d.admissao.isValid(), u"Campo Admisão Obrigatório", "edAdmissao"},
        {d.cdBairro <= 0, u"Campo Bairro Obrigatório", "dbcdBairro"},
        {vazio(d.endereco), u"Campo Endereço Obrigatório", "edEndereco"},
        {d.cdBanco <= 0, u"Campo Banco Obrigatório", "dbcdBanco"},
        {vazio(d.conta), u"Campo Conta Obrigatório", "edConta"},
        {novo && d.cdCargo <= 0, u"Campo Cargo Obrigatório", "dbCdCargo"},
        {novo && d.cdSalario <= 0, u"Campo Faixa Salarial Obrigatório", "cbFaixa"},
        {novo && !d.inicio.isValid(), u"Campo Data Início Obrigatório", "edInicio"},
    };
    // Only the first gap is reported. With both matricula and CPF blank the error names
    // edMatricula, and the CPF comes up on the next try. A text of nothing but spaces counts as
    // blank.
    for (const auto &c : campos)
        if (c.falta)
            throw ErroNoCampo(QString::fromUtf16(c.mensagem), QString::fromLatin1(c.campo));
    // A company typed that names none would file the employee under no
    // company, where no lookup finds him.
    if (novo && m_session.scalar(u"SELECT COUNT(*) FROM t_emp WHERE cdemp = ?"_s, {d.cdemp}).toInt() == 0)
        throw ErroNoCampo(u"Empresa %1 não cadastrada."_s.arg(d.cdemp), u"dbcdemp"_s);
    // Asked on updates too, because the bank is rewritten at each save; the position is written
    // here for a new employee only.
    if (!BancoExiste(d.cdBanco))
        throw ErroNoCampo(u"Banco %1 não cadastrado."_s.arg(d.cdBanco), u"dbcdBanco"_s);
    if (novo && !CargoExiste(d.cdCargo))
        throw ErroNoCampo(u"Cargo %1 não cadastrado."_s.arg(d.cdCargo), u"dbCdCargo"_s);
    // The city and state come from the district.
    QSqlQuery b = m_session.exec(u"SELECT b.debai, c.decid, c.uf FROM t_bai b LEFT JOIN t_cid c ON c.autocod = b.codcid "
                                 "WHERE b.autocod = ?"_s,
                                 {d.cdBairro});
    // These stay empty when the district has no row, and the address check below then refuses the
    // record for its missing bairro.
    QString bairro, cidade, uf;
    if (b.next()) {
        bairro = b.value(0).toString().trimmed();
        cidade = b.value(1).toString().trimmed();
        uf = b.value(2).toString().trimmed();
    }
    // City and state are replaced as a pair as soon as either is given. With cidade "Santos" and
    // an empty uf, the district's state is dropped as well and the record is refused below.
    if (!d.cidade.trimmed().isEmpty() || !d.uf.trimmed().isEmpty()) {
        cidade = d.cidade.trimmed();
        uf = d.uf.trimmed();
    }
    // DDD, phone and CEP are first required here and not in the table above, and this refusal
    // names no box for the focus. City and state can be tested only now that the district has been
    // read.
    for (const QString &t : {d.nome, d.ddd, d.endereco, bairro, cidade, uf, d.fone, d.cep})
        if (vazio(t))
            throw Error(u"Os campos NOME, ENDEREÇO, BAIRRO, CIDADE, UF, CEP, DDD E TELEFONE são obrigatórios"_s);

    const QString nome = d.nome.trimmed().toUpper();
    const QString endereco = d.endereco.trimmed().toUpper();
    // The active mark follows from the dismissal day alone: filling the day stores N, and clearing
    // it brings back S at the next save.
    const QString ativo = d.demissao.isValid() ? u"N"_s : u"S"_s;
    // One value for each name in colunas, in the same order, 27 of both. Values repeat because the
    // name fills two columns and each part of the address three.
    const QVariantList comuns{nome,  nome,   endereco, endereco, endereco, bairro, bairro, bairro, d.cep, d.cep,
                              d.cep, cidade, cidade,   cidade,   uf,       uf,     uf,     d.ddd.trimmed(),
                              d.fone.trimmed(), d.celular.trimmed(), d.email.trimmed(), d.cpf.trimmed(),
                              d.rg.trimmed(), Dia(d.nascimento), ativo, sql::momento(agora), sql::momento(agora)};
    // The INSERT uses this list as it stands, while the UPDATE splits it on a comma and one space.
    // The separator must stay exactly that, also where two literals meet.
    const QString colunas = u"decli, fantcli, endcli, endcob, endent, baicli, baicob, baient, cepcli, cepcob, cepent, "
                            "cidcli, cidcob, cident, estcli, estcob, estent, dddcli, fonecli, celcli, emailcli, "
                            "cnpj_cpfcli, insc_rgcli, nasctocli, ativocli, dataultalt, updatedat"_s;

    // Opened once the checks above have passed, it spans the customer, employment, period and
    // dependant rows, which are of use only together.
    Transaction t(m_session);
    int cdcli = d.cdcli;
    if (novo) {
        QVariantList v = comuns;
        // The registration day is written at the insert only. The update branch appends the
        // company as well, but to find the row.
        v << d.cdemp << Dia(agora.date());
        // The 27 shared values and the two just added make 29 placeholders, each followed by a
        // comma, and the literal 'F' closes the list as tipocli. The key returned ties the rows
        // below to this customer.
        cdcli = m_session
                    .scalar(u"INSERT INTO t_cli ("_s + colunas + u", cdemp, datacadcli, tipocli) VALUES ("_s
                                + QString(u"?, "_s).repeated(int(comuns.size()) + 2) + u"'F') RETURNING cdcli"_s,
                            v)
                    .toInt();
        m_session.command(u"INSERT INTO t_funcionario (cdemp, cdcli, cdBanco, cdBairro, matricula, foto, admisao, ctps, "
                          "pis, conta, htrabalho, obs) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                          {d.cdemp, cdcli, d.cdBanco, d.cdBairro, d.matricula.trimmed(), d.foto, Dia(d.admissao),
                           d.ctps.trimmed(), d.pis.trimmed(), d.conta.trimmed(), d.htrabalho.trimmed(), d.obs.trimmed()});
        // dataFinal is left out, so the period starts open, which is how PeriodoAberto finds it.
        m_session.command(u"INSERT INTO t_salarioFuncionario (cdemp, cdcli, cdSalario, cdCargo, dataInicio) "
                          "VALUES (?, ?, ?, ?, ?)"_s,
                          {d.cdemp, cdcli, d.cdSalario, d.cdCargo, Dia(d.inicio)});
    } else {
        // Turns "decli, fantcli" into "decli = ?, fantcli = ?", so that insert and update share
        // one list of columns and one list of values.
        QStringList sets;
        for (const QString &c : colunas.split(u", "_s))
            sets << c + u" = ?"_s;
        QVariantList v = comuns;
        v << d.cdemp << cdcli;
        // Company and code must match exactly one row. Otherwise the exception leaves before the
        // commit and before the employment row is touched.
        if (m_session.command(u"UPDATE t_cli SET "_s + sets.join(u", "_s) + u" WHERE cdemp = ? AND cdcli = ?"_s, v) != 1)
            throw Error(u"Funcionário não encontrado."_s);
        // The dismissal day is written each time, so emptying it on the screen stores NULL again.
        m_session.command(u"UPDATE t_funcionario SET cdBanco = ?, cdBairro = ?, matricula = ?, foto = ?, admisao = ?, "
                          "ctps = ?, pis = ?, conta = ?, htrabalho = ?, obs = ?, demisao = ? WHERE cdemp = ? AND cdcli = ?"_s,
                          {d.cdBanco, d.cdBairro, d.matricula.trimmed(), d.foto, Dia(d.admissao), d.ctps.trimmed(),
                           d.pis.trimmed(), d.conta.trimmed(), d.htrabalho.trimmed(), d.obs.trimmed(), Dia(d.demissao),
                           d.cdemp, cdcli});
    }
    for (const DependenteDoFuncionario &dep : d.dependentes) {
        const QString deficiente = dep.deficiente ? u"S"_s : u"N"_s;
        // A dependant with a key is updated; a new one, at -1, skips the update and is inserted.
        // When the update touches no row, as when key 12 was deleted meanwhile, the dependant is
        // inserted afresh and not lost. dataCadastro is set at the insert only.
        if (dep.autocod > 0
            && m_session.command(u"UPDATE t_dependenteFuncionario SET nome = ?, dataNascimento = ?, deficiente = ? "
                                 "WHERE autocod = ?"_s,
                                 {dep.nome.trimmed().toUpper(), Dia(dep.nascimento), deficiente, dep.autocod})
                   == 1)
            continue;
        m_session.command(u"INSERT INTO t_dependenteFuncionario (cdemp, cdcli, nome, dataNascimento, dataCadastro, "
                          "deficiente) VALUES (?, ?, ?, ?, ?, ?)"_s,
                          {d.cdemp, cdcli, dep.nome.trimmed().toUpper(), Dia(dep.nascimento), Dia(agora.date()),
                           deficiente});
    }
    t.commit();
    return cdcli;
}

QList<FaixaSalarial> CadastroDeFuncionarios::Faixas()
{
    // Sorted by salary, with the key to keep ranges of equal pay in a fixed order.
    QSqlQuery q = m_session.exec(u"SELECT autocod, salario FROM t_insulmoSalarioFuncionario ORDER BY salario, autocod"_s);
    QList<FaixaSalarial> r;
    while (q.next())
        r << FaixaSalarial{q.value(0).toInt(), Currency::fromVariant(q.value(1))};
    return r;
}

Currency CadastroDeFuncionarios::SalarioDaFaixa(int autocod)
{
    return Currency::fromVariant(
        m_session.scalar(u"SELECT salario FROM t_insulmoSalarioFuncionario WHERE autocod = ?"_s, {autocod}));
}

// The pair holds the range first and the position second. Both are plain ints, so a swap would
// compile unnoticed, and TrocarSalario relies on `first` being the range.
std::optional<std::pair<int, int>> CadastroDeFuncionarios::PeriodoAberto(int cdemp, int cdcli)
{
    QSqlQuery q = m_session.exec(u"SELECT cdSalario, cdCargo FROM t_salarioFuncionario WHERE cdemp = ? AND cdcli = ? "
                                 "AND dataFinal IS NULL"_s,
                                 {cdemp, cdcli});
    if (!q.next())
        return std::nullopt;
    return std::pair{q.value(0).toInt(), q.value(1).toInt()};
}

QDate CadastroDeFuncionarios::InicioDoPeriodoAberto(int cdemp, int cdcli)
{
    QSqlQuery q = m_session.exec(u"SELECT dataInicio FROM t_salarioFuncionario WHERE cdemp = ? AND cdcli = ? "
                                 "AND dataFinal IS NULL"_s,
                                 {cdemp, cdcli});
    return q.next() ? LerDia(q.value(0)) : QDate();
}

// A position code may be typed without F2: one that names no position is
// not stored in a salary period.
bool CadastroDeFuncionarios::CargoExiste(int cdCargo)
{
    return m_session.scalar(u"SELECT COUNT(*) FROM t_cargo WHERE autocod = ?"_s, {cdCargo}).toInt() > 0;
}

// The bank code may be typed over the one looked up; the payroll pays into
// the employee's bank record, so one that names no bank is not stored.
// Bank numbers are text, written as the number itself.
bool CadastroDeFuncionarios::BancoExiste(int cdBanco)
{
    return m_session.scalar(u"SELECT COUNT(*) FROM t_bco WHERE cdban = ?"_s, {QString::number(cdBanco)}).toInt() > 0;
}

// A range counts as used whether its period is open or closed. An employee therefore cannot return
// to an earlier range, nor take a new position while keeping his present range.
void CadastroDeFuncionarios::TrocarSalario(int cdemp, int cdcli, int cdCargo, int cdSalario, const QDate &inicio)
{
    if (cdemp <= 0)
        throw Error(u"Campo Empresa Obrigatório"_s);
    if (cdCargo <= 0)
        throw Error(u"Campo Cargo Obrigatório"_s);
    if (!CargoExiste(cdCargo))
        throw Error(u"Cargo %1 não cadastrado."_s.arg(cdCargo));
    if (cdSalario <= 0)
        throw Error(u"Campo Faixa Salarial Obrigatório"_s);
    if (!inicio.isValid())
        throw Error(u"Campo Data Início Obrigatório"_s);
    const std::optional<std::pair<int, int>> aberto = PeriodoAberto(cdemp, cdcli);
    // The change needs a period to close; the first one comes from Gravar, not from here.
    if (!aberto)
        throw Error(u"Campo Empresa Obrigatório"_s);
    // Asked before writing, so the open period is never closed in vain.
    if (m_session
            .scalar(u"SELECT COUNT(*) FROM t_salarioFuncionario WHERE cdemp = ? AND cdcli = ? AND cdSalario = ?"_s,
                    {cdemp, cdcli, cdSalario})
            .toInt()
        > 0)
        throw Error(u"Faixa Salarial Já Cadastrada Para O Funcionário "_s);
    // Closing and opening go together, so a failure between the two does not leave the employee
    // without an open period.
    Transaction t(m_session);
    // The row to close is found by its range and not by a null dataFinal. This rests on the
    // refusal above: as a range is not given twice, the open one names a single row of the
    // employee. The old period ends on the day the new one starts: with `inicio` on the 10th, both
    // rows hold the 10th.
    m_session.command(u"UPDATE t_salarioFuncionario SET dataFinal = ? WHERE cdemp = ? AND cdcli = ? AND cdSalario = ?"_s,
                      {Dia(inicio), cdemp, cdcli, aberto->first});
    m_session.command(u"INSERT INTO t_salarioFuncionario (cdemp, cdcli, cdSalario, cdCargo, dataInicio) "
                      "VALUES (?, ?, ?, ?, ?)"_s,
                      {cdemp, cdcli, cdSalario, cdCargo, Dia(inicio)});
    t.commit();
}

std::optional<EncargoDoCadastro> CadastroDeEncargos::Carregar(int autocod)
{
    QSqlQuery q = m_session.exec(u"SELECT e.codred, e.salarioDe, e.salarioAte, e.incidirSalario, a.valor, s.valor "
                                 "FROM t_encargoCalculo e LEFT JOIN t_cotaAliquotaEncargo a ON a.autocod = e.autocod "
                                 "LEFT JOIN t_cotaSalarioFamilia s ON s.autocod = e.autocod WHERE e.autocod = ?"_s,
                                 {autocod});
    if (!q.next())
        return std::nullopt;
    EncargoDoCadastro e;
    e.autocod = autocod;
    e.codred = q.value(0).toInt();
    e.de = Currency::fromVariant(q.value(1));
    e.ate = Currency::fromVariant(q.value(2));
    e.incidir = q.value(3).toString().trimmed() == u"S"_s;
    // The kind is not a column of its own but follows from where the value lies: one in
    // t_cotaSalarioFamilia makes the charge a quota. With no value in either table it loads as a
    // rate of 0.
    e.porAliquota = q.value(5).isNull();
    if (e.porAliquota)
        e.valor = q.value(4).toDouble();
    else
        e.cota = Currency::fromVariant(q.value(5));
    return e;
}

QList<int> CadastroDeEncargos::ContasSomadasEm(int ctasoma)
{
    QList<int> contas;
    // No account: none is summed into it. The chart's top accounts may hold
    // 0 as their parent, and are no one's children.
    if (ctasoma <= 0)
        return contas;
    // Direct children only: an account summed into one of these is not followed further.
    QSqlQuery q = m_session.exec(u"SELECT codred FROM t_placon WHERE ctasoma = ?"_s, {ctasoma});
    while (q.next())
        contas.append(q.value(0).toInt());
    return contas;
}

int CadastroDeEncargos::Gravar(const EncargoDoCadastro &e)
{
    if (e.codred <= 0)
        throw Error(u"Campo Encargo Obrigatório"_s);
    // A charge holds one kind of value: the row of the other kind goes, so
    // a change of kind is stored rather than lost.
    const QString tabela = e.porAliquota ? u"t_cotaAliquotaEncargo"_s : u"t_cotaSalarioFamilia"_s;
    // The table of the other kind, cleared under the same key once the charge row is written.
    const QString outra = e.porAliquota ? u"t_cotaSalarioFamilia"_s : u"t_cotaAliquotaEncargo"_s;
    // A rate is kept to the six decimals of its column, as the screen shows
    // it and PostgreSQL rounds it; SQLite would keep every digit typed.
    const QVariant valor = e.porAliquota ? QVariant(QString::number(e.valor, 'f', 6).toDouble()) : e.cota.toVariant();
    // What a column cannot hold is refused alike on both engines before
    // anything is written: PostgreSQL would refuse it in English and SQLite
    // keep an amount the payroll cannot read back as typed.
    const QList<std::pair<const char16_t *, QVariant>> valores{
        {u"salarioDe", QVariant::fromValue(e.de)}, {u"salarioAte", QVariant::fromValue(e.ate)}};
    for (const auto &[coluna, v] : valores)
        procedures::sql::fit(u"t_encargoCalculo"_s, QString::fromUtf16(coluna), v);
    // Checked against the table it goes to, and after rounding: a rate typed as 2.12345678 is
    // checked and stored as 2.123457.
    procedures::sql::fit(tabela, u"valor"_s, valor);
    Transaction t(m_session);
    int chave = e.autocod;
    const QString incidir = e.incidir ? u"S"_s : u"N"_s;
    // The charge row comes first, since a new charge has no key for its value row until the INSERT
    // returns one.
    if (chave <= 0)
        chave = m_session
                    .scalar(u"INSERT INTO t_encargoCalculo (codred, salarioDe, salarioAte, incidirSalario) "
                            "VALUES (?, ?, ?, ?) RETURNING autocod"_s,
                            {e.codred, e.de.toVariant(), e.ate.toVariant(), incidir})
                    .toInt();
    else
        m_session.command(u"UPDATE t_encargoCalculo SET codred = ?, salarioDe = ?, salarioAte = ?, incidirSalario = ? "
                          "WHERE autocod = ?"_s,
                          {e.codred, e.de.toVariant(), e.ate.toVariant(), incidir, chave});
    // A quota left behind when the charge becomes a rate would still win in Carregar, which looks
    // at the quota to tell the kind.
    m_session.command(u"DELETE FROM "_s + outra + u" WHERE autocod = ?"_s, {chave});
    // A charge that keeps its kind has a row to update. A new one, or one that has just changed
    // kind, has none, so zero rows updated leads to the insert.
    if (m_session.command(u"UPDATE "_s + tabela + u" SET valor = ? WHERE autocod = ?"_s, {valor, chave}) == 0)
        m_session.command(u"INSERT INTO "_s + tabela + u" (autocod, valor) VALUES (?, ?)"_s, {chave, valor});
    t.commit();
    return chave;
}

} // namespace vx::registers
