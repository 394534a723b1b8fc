#include "registers/customers/EnderecoDoCliente.h"

#include "core/db/Session.h"
#include "core/dm/Enderecos.h"
#include "core/shell/TDMRotinas.h"
#include "core/util/Error.h"
#include "core/util/TextFold.h"
#include "registers/customers/ConsultasDoCadastroDeClientes.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// The service's answer in the spelling the registers already hold: its city
// as t_cid keeps it in that state ("MANAUS" where the service says
// "Manaus", as the shipped cities are), its district as t_bai keeps it in
// that city. Registering it then finds them, where the service's own
// spelling would add a second city of that name and code, and a second
// district, that the customer would take in place of the registered ones.
class NaGrafiaDoCadastro final : public IConsultaCep
{
public:
    NaGrafiaDoCadastro(Session &session, IConsultaCep &servico) : m_session(session), m_servico(servico) {}

    TEnderecoDoCep Consultar(const QString &cepSoDigitos) override
    {
        TEnderecoDoCep e = m_servico.Consultar(cepSoDigitos);
        ConsultasDoCadastroDeClientes consultas(m_session);
        const std::optional<int> cidade = consultas.CidadeNoEstado(e.cidade, e.uf);
        if (!cidade)
            return e;
        e.cidade = m_session.scalar(u"SELECT decid FROM t_cid WHERE autocod = ?"_s, {*cidade}).toString().trimmed();
        if (const std::optional<int> bairro = consultas.BairroNaCidade(*cidade, e.bairro))
            e.bairro = m_session.scalar(u"SELECT debai FROM t_bai WHERE autocod = ?"_s, {*bairro}).toString().trimmed();
        return e;
    }

private:
    Session &m_session;
    IConsultaCep &m_servico;
};

std::optional<EnderecoAchado> doServico(Session &session, IConsultaCep &servico, const QString &cep, bool registrar,
                                        bool comMunicipio)
{
    try {
        // The state, city and district registered for the code and the
        // city's code go in together: a failure half-way would leave a city
        // without its district, or a state without its city.
        Transaction tx(session);
        TEnderecos enderecos(session);
        NaGrafiaDoCadastro grafia(session, servico);
        const TEnderecoDoCep e = registrar ? enderecos.RegistrarEnderecoDoCep(grafia, cep)
                                           : grafia.Consultar(TextFold::digitsOnly(cep));
        // Leaving without a commit undoes what the registration wrote.
        if (e.cidade.trimmed().isEmpty() || e.uf.trimmed().isEmpty() || (comMunicipio && e.ibge <= 0))
            return std::nullopt;
        EnderecoAchado a{e.logradouro.trimmed(), e.bairro.trimmed(), e.cidade.trimmed(), e.uf.trimmed(), 0};
        a.codigoDaCidade = enderecos.PutCidade(a.cidade, a.uf, e.ibge).toInt();
        tx.commit();
        return a;
    } catch (const DbError &) {
        throw;
    } catch (const std::exception &) {
        // Unknown code, service away, an answer that does not read: the
        // database is asked instead.
        return std::nullopt;
    }
}

// An address the database gave names a city the form may not have had: its
// code is the one t_cid holds for that city and state (0 when it holds
// none), never the code of the city that was there before.
EnderecoAchado comOCodigoDaCidade(Session &session, EnderecoAchado a)
{
    a.codigoDaCidade = ConsultasDoCadastroDeClientes(session).CidadeNoEstado(a.cidade, a.uf).value_or(0);
    return a;
}

// The ways a postal code is written in the tables: as typed, as its digits
// and as its digits with the hyphen ("69020000" and "69020-000"), since the
// local table also keeps codes typed with it elsewhere (an order's delivery
// address). Kept as equalities so that the lookup still uses the indexes.
QVariantList formasDoCep(const QString &cep)
{
    const QString digitos = TextFold::digitsOnly(cep);
    const QString hifen = digitos.size() == 8 ? digitos.left(5) + u'-' + digitos.mid(5) : digitos;
    return {cep.trimmed(), digitos, hifen};
}

} // namespace

std::optional<EnderecoAchado> BuscarEnderecoDoCep(Session &session, IConsultaCep &servico, const QString &cep,
                                                  bool registrar, bool comMunicipio)
{
    if (cep.trimmed().isEmpty())
        return std::nullopt;
    if (auto a = doServico(session, servico, cep, registrar, comMunicipio))
        return a;
    QSqlQuery q;
    bool tabelaLida = true;
    try {
        q = session.exec(u"SELECT endereco, complemento, bairro, cidade, uf FROM t_cep WHERE cep IN (?, ?, ?) "
                         "ORDER BY codigo"_s,
                         formasDoCep(cep));
    } catch (const DbError &) {
        // The local table cannot be read (an older database without it or
        // its columns): the customers that have the code are asked instead.
        tabelaLida = false;
    }
    if (tabelaLida) {
        // The table read is the answer: a code it lacks is unknown, whatever
        // another customer typed for it.
        if (!q.next())
            return std::nullopt;
        EnderecoAchado a;
        a.endereco = (q.value(0).toString().trimmed() + u' ' + q.value(1).toString().trimmed()).trimmed();
        a.bairro = q.value(2).toString().trimmed();
        a.cidade = q.value(3).toString().trimmed();
        a.uf = q.value(4).toString().trimmed();
        q.finish();
        return comOCodigoDaCidade(session, a);
    }
    q = session.exec(u"SELECT endcli, baicli, cidcli, estcli FROM t_cli WHERE cepcli IN (?, ?, ?) ORDER BY cdcli"_s
                         + session.dialect().limit(1),
                     formasDoCep(cep));
    if (!q.next())
        return std::nullopt;
    EnderecoAchado a;
    const QString rua = q.value(0).toString();
    a.endereco = rua.left(rua.indexOf(u',') < 0 ? rua.size() : rua.indexOf(u',')).trimmed();
    a.bairro = q.value(1).toString().trimmed();
    a.cidade = q.value(2).toString().trimmed();
    a.uf = q.value(3).toString().trimmed();
    q.finish();
    return comOCodigoDaCidade(session, a);
}

void PreencherPeloCnpj(TT_CLI &c, const shell::TPessoa &p)
{
    c.setField(u"DECLI", p.razao.toUpper());
    c.setField(u"FANTCLI", p.fantasia.toUpper());
    c.setField(u"ENDCLI", p.logradouro.toUpper());
    c.setField(u"NUMCLI", p.numero.toUpper());
    c.setField(u"BAICLI", p.bairro.toUpper());
    c.setField(u"CIDCLI", p.municipio.toUpper());
    c.setField(u"ESTCLI", p.uf.toUpper());
    c.setField(u"CEPCLI", TextFold::digitsOnly(p.cep));
    c.setField(u"EMAILCLI", p.email.toUpper());
    c.setField(u"DDDCLI", p.ddd);
    c.setField(u"FONECLI", p.telefone);
}

void PreencherPeloCnpj(TT_FOR &f, const shell::TPessoa &p)
{
    f.setField(u"DEFOR", p.razao.trimmed());
    f.setField(u"FANT", p.fantasia.trimmed());
    f.setField(u"ENDFOR", p.logradouro.trimmed() + u", "_s + p.numero + u", "_s + p.complemento.trimmed());
    f.setField(u"BAIFOR", p.bairro.trimmed());
    f.setField(u"CIDFOR", p.municipio.trimmed());
    f.setField(u"ESTFOR", p.uf.trimmed());
    f.setField(u"CEPFOR", TextFold::digitsOnly(p.cep));
    f.setField(u"EMAILFOR", p.email.trimmed());
    f.setField(u"FONEFOR", p.telefone);
    f.setField(u"DDDFOR", p.ddd);
}

QString CfopPelaUfDeEntrega(const QString &ufEntrega, const QString &ufEmpresa, const QString &regimeFiscal)
{
    const bool simples = regimeFiscal.trimmed().toUpper() == u"SN"_s;
    if (ufEntrega.trimmed().toUpper() != ufEmpresa.trimmed().toUpper())
        return simples ? u"6102"_s : u"6403"_s;
    return simples ? u"5102"_s : u"5405"_s;
}

QString CfopPeloCst(Session &session, const QString &cst, int cdcli, int cdemp, const QString &ufEmpresa)
{
    const QString ufCliente =
        cdcli > 0 ? session.scalar(u"SELECT estcli FROM t_cli WHERE cdcli = ? AND cdemp = ?"_s, {cdcli, cdemp})
                        .toString()
                        .trimmed()
                  : QString();
    QSqlQuery q = session.exec(u"SELECT cfopint, cfopext FROM t_cst WHERE codcst = ?"_s, {cst.trimmed()});
    QString cfop;
    const bool interno = !ufCliente.isEmpty() && ufCliente.toUpper() == ufEmpresa.trimmed().toUpper();
    while (q.next())
        cfop = q.value(interno ? 0 : 1).toString().trimmed();
    return cfop;
}

bool PessoaEncontrada(const shell::TPessoa &p)
{
    return !p.razao.trimmed().isEmpty() || !p.fantasia.trimmed().isEmpty() || !p.logradouro.trimmed().isEmpty();
}

} // namespace vx::registers
