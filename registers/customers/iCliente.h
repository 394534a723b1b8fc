#pragma once

#include "core/util/Currency.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

namespace vx {
class Session;
}

namespace vx::registers {

// The customer's members in declaration order: (name, C++ type, parameter
// type). X marks a member whose setter stores the value as given, R one of
// the seven whose setter applies the registration rules (TCliente below).
// Every member but ClientePadrao, UfEmitente and lib_opr mirrors the t_cli
// column of the same name.
#define VX_CLIENTE_MEMBROS(X, R) \
    X(ClientePadrao, int, int) \
    X(portcli, int, int) \
    X(precpra, int, int) \
    X(comEnt, QString, const QString &) \
    X(Dependentes1, QString, const QString &) \
    X(cdcliExt, int, int) \
    X(emp_trabalha, QString, const QString &) \
    X(baient, QString, const QString &) \
    X(segcli, int, int) \
    X(Nacionalidade, QString, const QString &) \
    X(PlacaMun, QString, const QString &) \
    X(TpSang1, QString, const QString &) \
    X(end_emp_conj, QString, const QString &) \
    X(cdemp, int, int) \
    X(baicli, QString, const QString &) \
    X(cepcob, QString, const QString &) \
    X(usucadcli, QString, const QString &) \
    X(Naturalidade, QString, const QString &) \
    X(TipoSanguineo, QString, const QString &) \
    X(dddcel, QString, const QString &) \
    X(codbloq, int, int) \
    X(refcob, QString, const QString &) \
    X(DtAprovacao, QDateTime, const QDateTime &) \
    X(Dependentes4, QString, const QString &) \
    X(Est_civil, QString, const QString &) \
    X(cdcli, int, int) \
    X(fantcli, QString, const QString &) \
    X(usoexclu, QString, const QString &) \
    X(contabil, QString, const QString &) \
    X(TpSang4, QString, const QString &) \
    X(end_empre, QString, const QString &) \
    X(userRestCli, QString, const QString &) \
    X(ramalcli, QString, const QString &) \
    X(respcli, QString, const QString &) \
    X(fonerespcli, QString, const QString &) \
    X(cident, QString, const QString &) \
    X(renda_empre, Currency, Currency) \
    X(pai, QString, const QString &) \
    R(cidcli, QString, const QString &) \
    X(baicob, QString, const QString &) \
    X(percomresp, double, double) \
    X(OrgaoEmisRG, QString, const QString &) \
    X(fone_empre, QString, const QString &) \
    X(conjuge, QString, const QString &) \
    X(ocSN, QString, const QString &) \
    X(DtAdmissao, QDateTime, const QDateTime &) \
    X(ReceberNewsSn, QString, const QString &) \
    X(nascimento, QDateTime, const QDateTime &) \
    X(CliAtac, QString, const QString &) \
    X(bpostal, QString, const QString &) \
    X(DtValidade, QDateTime, const QDateTime &) \
    X(ObsCli2, QString, const QString &) \
    X(decli, QString, const QString &) \
    X(cidcob, QString, const QString &) \
    X(ObsCli3, QString, const QString &) \
    X(CelCli, QString, const QString &) \
    X(DataultAlt, QDateTime, const QDateTime &) \
    X(conv, int, int) \
    X(PrecoUsa, QString, const QString &) \
    X(DocIdentidade, QString, const QString &) \
    X(EstadoCivil, QString, const QString &) \
    X(ram_emp_conj, QString, const QString &) \
    X(tipocli, QString, const QString &) \
    R(insc_rgcli, QString, const QString &) \
    X(usuchek, QString, const QString &) \
    X(fonRefCom2, QString, const QString &) \
    X(NivDep2, QDateTime, const QDateTime &) \
    X(PrRural, QString, const QString &) \
    X(inscmun, QString, const QString &) \
    X(endent, QString, const QString &) \
    X(datacadcli, QDateTime, const QDateTime &) \
    X(ObsCli1, QString, const QString &) \
    X(fonRefCom3, QString, const QString &) \
    X(CNH, QString, const QString &) \
    X(NivDep3, QDateTime, const QDateTime &) \
    X(proximode, QString, const QString &) \
    X(endcli, QString, const QString &) \
    X(cndpgtocli, int, int) \
    X(PercPart02, Currency, Currency) \
    X(grupocli, QString, const QString &) \
    X(diavencto, int, int) \
    X(fonRefCom1, QString, const QString &) \
    X(PercPart03, Currency, Currency) \
    X(NivDep1, QDateTime, const QDateTime &) \
    X(DTUltAtiv, QDateTime, const QDateTime &) \
    X(tempo, Currency, Currency) \
    X(IDSession, int, int) \
    X(oldcod, QString, const QString &) \
    R(fonecli, QString, const QString &) \
    X(ObsCli4, QString, const QString &) \
    X(PlacaNac, QString, const QString &) \
    X(ReceberNewSn, QString, const QString &) \
    X(emp_conj, QString, const QString &) \
    X(ObsCli5, QString, const QString &) \
    X(PercPart01, Currency, Currency) \
    X(endcob, QString, const QString &) \
    X(estent, QString, const QString &) \
    X(lmtcredcli, Currency, Currency) \
    X(NivDep4, QDateTime, const QDateTime &) \
    X(ConfMail, int, int) \
    X(nome_amigo, QString, const QString &) \
    X(estcli, QString, const QString &) \
    R(cnpj_cpfcli, QString, const QString &) \
    X(suframa, QString, const QString &) \
    X(outra_renda, Currency, Currency) \
    X(dddcont, QString, const QString &) \
    X(emailcli, QString, const QString &) \
    X(sitecli, QString, const QString &) \
    X(codvencli, int, int) \
    X(filiacao, QString, const QString &) \
    X(RetISS, QString, const QString &) \
    X(empre_conj, QString, const QString &) \
    X(faxcli, QString, const QString &) \
    X(VlrMensal, Currency, Currency) \
    X(casa_prop, QString, const QString &) \
    X(fon_emp_conj, QString, const QString &) \
    X(UserRest, QString, const QString &) \
    X(dddcli, QString, const QString &) \
    X(estcob, QString, const QString &) \
    X(numcli, QString, const QString &) \
    X(temp_serv, Currency, Currency) \
    X(bai_emp_conj, QString, const QString &) \
    X(aval_cli, QString, const QString &) \
    X(spcmae, QString, const QString &) \
    X(dataspc, QString, const QString &) \
    X(ativocli, QString, const QString &) \
    X(contato, QString, const QString &) \
    X(fone2, QString, const QString &) \
    X(end_residenc, QString, const QString &) \
    X(UfEmitente, QString, const QString &) \
    X(prefcli, QString, const QString &) \
    X(incentiv, QString, const QString &) \
    X(EndSocio02, QString, const QString &) \
    X(fone3, QString, const QString &) \
    X(capital, Currency, Currency) \
    X(EndSocio03, QString, const QString &) \
    X(refcom2, QString, const QString &) \
    X(MensalSN, QString, const QString &) \
    X(bai_empre, QString, const QString &) \
    X(msnVend, QString, const QString &) \
    X(refcom3, QString, const QString &) \
    X(Socio02, QString, const QString &) \
    X(nome_paren, QString, const QString &) \
    X(compcli, QString, const QString &) \
    X(dataser, QString, const QString &) \
    X(codbaicli, int, int) \
    X(EndSocio01, QString, const QString &) \
    X(RefBan2, QString, const QString &) \
    X(Socio03, QString, const QString &) \
    X(Matricula, QString, const QString &) \
    X(codtpg, int, int) \
    X(RefBan3, QString, const QString &) \
    X(refcom1, QString, const QString &) \
    X(ramal_empre, QString, const QString &) \
    X(cepent, QString, const QString &) \
    X(nasctocli, QDateTime, const QDateTime &) \
    X(Socio01, QString, const QString &) \
    X(Dependentes2, QString, const QString &) \
    X(pais, QString, const QString &) \
    X(temp_ser_conj, Currency, Currency) \
    X(cepcli, QString, const QString &) \
    X(spcpai, QString, const QString &) \
    R(UfEmisRG_IE, QString, const QString &) \
    X(compcob, QString, const QString &) \
    X(RefBan1, QString, const QString &) \
    X(Classificacao, QString, const QString &) \
    X(Dependentes3, QString, const QString &) \
    X(TpSang2, QString, const QString &) \
    X(mae, QString, const QString &) \
    R(cfopcli, QString, const QString &) \
    X(AliqInterna, Currency, Currency) \
    X(codcidcli, int, int) \
    X(TpSang3, QString, const QString &) \
    X(profissao, QString, const QString &) \
    R(lib_opr, QString, const QString &)

// What the rule-bearing setters read at each call: the main connection (city
// and block lookups), whether the configuration asks for validation
// (VALCADCLI "S") and the company type (the first two characters of
// TIPOEMP; "08", the gym, skips the CPF/CNPJ rule). A missing `validar` means
// no validation.
struct RegrasDoCliente
{
    Session *session = nullptr;
    std::function<bool()> validar;
    std::function<QString()> tipoEmpresa;
};

// The customer as the selling screens see it. Each member has a setter that
// returns the object itself, so calls chain, and a getter; both bear the
// member's name. A refused value raises vx::Error with the rule's text and
// leaves the member as it was (insc_rgcli keeps the refused value).
class iCliente
{
public:
    virtual ~iCliente() = default;
#define VX_CLIENTE_DECLARA(nome, tipo, parametro) \
    virtual iCliente &nome(parametro valor) = 0; \
    virtual tipo nome() const = 0;
    VX_CLIENTE_MEMBROS(VX_CLIENTE_DECLARA, VX_CLIENTE_DECLARA)
#undef VX_CLIENTE_DECLARA
};

// The rules, each on the members set before it (so tipocli, cdcli,
// ClientePadrao, estcli, UfEmitente and codbloq go first; setting them later
// does not run the rules again):
// - cidcli: with validation, refused when empty ("Cidade Não informada") or
//   when t_cid has no city of that name with an IBGE code ("Código do
//   Município Inválido").
// - cnpj_cpfcli: with validation and a company type other than "08", an empty
//   document becomes eleven "1" (fourteen for a company, "J"), then it must
//   be a valid CNPJ ("CNPJ inválido") or, for an individual, a valid CPF
//   ("CPF inválido"; not checked for the default consumer).
// - fonecli: with validation, empty refused ("Telefone Não Informado") except
//   for the default consumer.
// - UfEmisRG_IE: with validation, empty refused ("UF de Emissão da Inscrição
//   Estadual não informado").
// - insc_rgcli: "Isento" for an individual ("F"); for a company checked
//   against the state estcli with validation ("Inscrição Estadual inválida").
// - cfopcli: "5102" when estcli equals UfEmitente, else "6102", whatever is
//   passed.
// - lib_opr: with a block code, the release flag of that t_bloq row (empty
//   when there is none); without one, the value passed.
// The person type and the states compare without regard to case or to the
// blanks around them, as the city's name does in its search.
// Otherwise blanks count: a phone of one blank is a phone.
class TCliente final : public iCliente
{
public:
    // The object lives while a reference to it is held.
    static std::shared_ptr<iCliente> New(RegrasDoCliente regras = {});
    explicit TCliente(RegrasDoCliente regras) : m_regras(std::move(regras)) {}

#define VX_CLIENTE_SIMPLES(nome, tipo, parametro) \
    iCliente &nome(parametro valor) override \
    { \
        m_##nome = valor; \
        return *this; \
    } \
    tipo nome() const override { return m_##nome; }
#define VX_CLIENTE_REGRA(nome, tipo, parametro) \
    iCliente &nome(parametro valor) override; \
    tipo nome() const override { return m_##nome; }
    VX_CLIENTE_MEMBROS(VX_CLIENTE_SIMPLES, VX_CLIENTE_REGRA)
#undef VX_CLIENTE_SIMPLES
#undef VX_CLIENTE_REGRA

private:
    bool validando() const;
    RegrasDoCliente m_regras;
#define VX_CLIENTE_CAMPO(nome, tipo, parametro) tipo m_##nome{};
    VX_CLIENTE_MEMBROS(VX_CLIENTE_CAMPO, VX_CLIENTE_CAMPO)
#undef VX_CLIENTE_CAMPO
};

} // namespace vx::registers
