/*
 * Loads, saves and deletes students, who are rows of t_cli with the code of their responsible
 * customer in CONV. Carregar and Salvar go through the TT_CLI record and must keep the same
 * pairing of form fields and columns, while the existence check, the responsible's name and the
 * deletion use SQL directly. Codigo turns the typed responsible into a code for both the name
 * lookup and the save.
 */
#include "registers/customers/CadastroDeAlunos.h"

#include "core/db/Session.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Error.h"

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// An invalid date gives an invalid date-time, not midnight of some day.
QDateTime meiaNoite(const QDate &d)
{
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

// Blanks alone count as empty. The default is returned as given, so callers trim it themselves.
QString ouPadrao(const QString &valor, const QString &padrao)
{
    return valor.trimmed().isEmpty() ? padrao : valor.trimmed();
}

} // namespace

// Blank text is 0, meaning no responsible, which differs from no result: "12a", "-1" and a number
// too large for an int give none.
std::optional<int> CadastroDeAlunos::Codigo(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int c = t.toInt(&ok);
    if (!ok || c < 0)
        return std::nullopt;
    return c;
}

bool CadastroDeAlunos::existe(int cdcli)
{
    return m_session.scalar(u"SELECT 1 FROM t_cli WHERE cdcli = ?"_s, {cdcli}).isValid();
}

std::optional<FichaDoAluno> CadastroDeAlunos::Carregar(int cdcli)
{
    if (!existe(cdcli))
        return std::nullopt;
    // The check above must come first, since both readers below use the record without testing it.
    const auto c = orm::TSimpleDAO<TT_CLI>(orm::TSimpleQuery::New(m_session)).Find(cdcli);
    auto texto = [&](const char *n) { return c->field(QString::fromLatin1(n)).toString().trimmed(); };
    auto data = [&](const char *n) { return c->field(QString::fromLatin1(n)).toDateTime().date(); };
    FichaDoAluno f;
    f.cdcli = cdcli;
    // An empty CONV shows as "0", which Codigo reads back as 0 on saving.
    f.responsavel = QString::number(c->field(u"CONV").toInt());
    f.decli = texto("DECLI");
    f.sexo = texto("SEXO");
    f.nascimento = data("NASCTOCLI");
    f.cpf = texto("CNPJ_CPFCLI");
    f.rg = texto("INSC_RGCLI");
    f.fone = texto("FONECLI");
    f.cep = texto("CEPCLI");
    f.endereco = texto("ENDCLI");
    f.bairro = texto("BAICLI");
    f.cidade = texto("CIDCLI");
    f.uf = texto("ESTCLI");
    f.obs = texto("OBSCLI1");
    f.uniforme = texto("UNIFORME");
    f.cadastro = data("DATACADCLI");
    // The three post-sale dates carry the renewal, the evaluation and the exchange, in the order
    // Salvar writes them.
    f.renovacao = data("DTPOSVENDA01");
    f.avaliacao = data("DTPOSVENDA02");
    f.troca = data("DTPOSVENDA03");
    return f;
}

QString CadastroDeAlunos::NomeDoResponsavel(const QString &codigo)
{
    const std::optional<int> c = Codigo(codigo);
    // Codigo gives 0 for blank text, so blank is turned away here instead of being looked up as
    // customer 0.
    if (!c || codigo.trimmed().isEmpty())
        return {};
    return m_session.scalar(u"SELECT decli FROM t_cli WHERE cdcli = ?"_s, {*c}).toString().trimmed();
}

int CadastroDeAlunos::Salvar(const FichaDoAluno &a, const QDateTime &agora)
{
    const bool novo = a.cdcli <= 0;
    // Digits past what a code holds would be saved as no responsible.
    const std::optional<int> responsavel = Codigo(a.responsavel);
    if (!responsavel)
        throw Error(u"Responsável não encontrado!"_s);
    // Required of a new student only; an existing one may be saved without them, and then keeps
    // the birth date already stored.
    if (novo && (a.decli.trimmed().isEmpty() || !a.nascimento.isValid()))
        throw Error(u"Informe o Nome e a Data de Nascimento do Aluno!"_s);
    // A code that names no customer (typed, or removed meanwhile) would
    // update nothing and still be reported as saved.
    if (!novo && !existe(a.cdcli))
        throw Error(u"Cliente não encontrado!"_s);
    auto dao = orm::TSimpleDAO<TT_CLI>(orm::TSimpleQuery::New(m_session));
    // An existing student starts from the stored record, so the columns not set below keep the
    // values read.
    std::unique_ptr<TT_CLI> c = novo ? std::make_unique<TT_CLI>() : dao.Find(a.cdcli);
    const QString estado = m_empresa.field(u"ESTEMP").toString().trimmed();
    c->setField(u"CONV", *responsavel);
    c->setField(u"DECLI", a.decli.trimmed());
    c->setField(u"SEXO", a.sexo);
    // Blank fields are saved with these fillers, and Carregar later returns them like typed
    // values: a blank RG comes back as "ISENTO".
    c->setField(u"CNPJ_CPFCLI", ouPadrao(a.cpf, u"00000000000"_s));
    c->setField(u"INSC_RGCLI", ouPadrao(a.rg, u"ISENTO"_s));
    c->setField(u"FONECLI", ouPadrao(a.fone, u"999999999"_s));
    c->setField(u"CEPCLI", ouPadrao(a.cep, u"69000000"_s));
    c->setField(u"ENDCLI", ouPadrao(a.endereco, u"."_s));
    c->setField(u"OBSCLI1", a.obs);
    // A blank district, city or state is taken from the company. The issuing state of the RG is
    // the company's in every case, even when the student lives in another.
    c->setField(u"BAICLI", ouPadrao(a.bairro, m_empresa.field(u"BAIEMP").toString().trimmed()));
    c->setField(u"CIDCLI", ouPadrao(a.cidade, m_empresa.field(u"CIDEMP").toString().trimmed()));
    c->setField(u"ESTCLI", ouPadrao(a.uf, estado));
    c->setField(u"UNIFORME", a.uniforme);
    // The student belongs to the head office, or to company 1 when no head office code is set.
    c->setField(u"CDEMP", m_matriz > 0 ? m_matriz : 1);
    c->setField(u"ATIVOCLI", u"S"_s);
    c->setField(u"UFEMISRG_IE", estado);
    c->setField(u"ORGAOEMISRG", u"SSP"_s);
    // Here and for the dates below, an empty date leaves the stored one as it is.
    if (a.nascimento.isValid())
        c->setField(u"NASCTOCLI", meiaNoite(a.nascimento));
    // For a new student this value is replaced just below, so the order of the two steps matters.
    if (a.cadastro.isValid())
        c->setField(u"DATACADCLI", meiaNoite(a.cadastro));
    // Only a new student is registered today: a student saved without a
    // responsible keeps the date of its registration.
    if (novo)
        c->setField(u"DATACADCLI", meiaNoite(agora.date()));
    if (a.renovacao.isValid())
        c->setField(u"DTPOSVENDA01", meiaNoite(a.renovacao));
    if (a.avaliacao.isValid())
        c->setField(u"DTPOSVENDA02", meiaNoite(a.avaliacao));
    if (a.troca.isValid())
        c->setField(u"DTPOSVENDA03", meiaNoite(a.troca));
    c->setField(u"DATAULTALT", agora);
    c->setField(u"UPDATEDAT", agora);
    if (novo)
        c->setField(u"CREATEDAT", agora);
    if (novo)
        dao.Insert(*c);
    else
        dao.Update(*c);
    // The code is never set here: for a new student it is the one the record holds after Insert.
    return c->field(u"CDCLI").toInt();
}

void CadastroDeAlunos::Excluir(int cdcli)
{
    if (!existe(cdcli))
        throw Error(u"Cliente não encontrado!"_s);
    // The conditions are part of the DELETE, so checking and deleting are one statement. A
    // customer stays while any of the four tables refers to him or another customer has him as
    // responsible: if student 7 has CONV 3, customer 3 is kept. One whose CONV names himself is
    // not held back by that.
    const int apagadas = m_session.command(
        u"DELETE FROM t_cli WHERE cdcli = ? "
        "AND NOT EXISTS (SELECT 1 FROM t_vendas x WHERE x.cdcli_v = t_cli.cdcli) "
        "AND NOT EXISTS (SELECT 1 FROM t_orc x WHERE x.cdcli = t_cli.cdcli) "
        "AND NOT EXISTS (SELECT 1 FROM t_rec x WHERE x.codcli = t_cli.cdcli) "
        "AND NOT EXISTS (SELECT 1 FROM t_ligcli x WHERE x.cdcli = t_cli.cdcli) "
        "AND NOT EXISTS (SELECT 1 FROM t_cli x WHERE x.conv = t_cli.cdcli AND x.cdcli <> t_cli.cdcli)"_s,
        {cdcli});
    // The customer was found just before, so no row deleted is taken to mean that something still
    // refers to him.
    if (apagadas == 0)
        throw Error(u"Você não pode excluir este cliente!"_s);
}

} // namespace vx::registers
