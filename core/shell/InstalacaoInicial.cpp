#include "core/shell/InstalacaoInicial.h"

#include "core/shell/CatalogoDoMenu.h"
#include "core/shell/CidadesRegistradas.h"
#include "core/shell/Senhas.h"
#include "core/db/ChaveExplicita.h"
#include "core/db/Session.h"
#include "core/entities/TT_BLOQ.h"
#include "core/entities/TT_CID.h"
#include "core/entities/TT_CLI.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_FPGTO.h"
#include "core/entities/TT_USERE.h"
#include "core/entities/TT_USERS.h"
#include "core/entities/TT_USERSN.h"
#include "core/entities/TT_VENDE.h"
#include "core/migration/DadosIniciais.h"
#include "core/orm/SimpleDAO.h"
#include "core/procedures/AccountProcedures.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/PasswordHash.h"

namespace vx::shell {

namespace {

// The starter chart of accounts, when the shop has none: what comes in,
// what goes out and the transfers between the shop's own cash and banks,
// which the cash-flow reports leave out. Gives the sales account, which the
// cash condition is booked to.
int PlanoDeContasInicial(Session &s)
{
    if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM T_PLACON")).toInt() > 0)
        return 0;
    int vendas = 0;
    // A flag is "S" when set and empty when not, as the chart's register writes it.
    const auto gravar = [&](int soma, const char *nome, const DadosIniciais::GrupoDoPlanoInicial &g, const char *tipo) {
        return procedures::STP_PLCONTA(s, {{"CODRED", 0},
                                           {"CTASOMA", soma},
                                           {"DECTA", QString::fromUtf8(nome)},
                                           {"DEBCRE", QString::fromLatin1(g.natureza)},
                                           {"tipo", QString::fromLatin1(tipo)},
                                           {"Contabil", QString()},
                                           {"CustOp", QString()},
                                           {"Restrita", QString()},
                                           {"Transf", g.transferencia ? QStringLiteral("S") : QString()},
                                           {"CustoFixo", QString()},
                                           {"codhist", QVariant()}});
    };
    for (const DadosIniciais::GrupoDoPlanoInicial &g : DadosIniciais::PlanoDeContasInicial()) {
        const int soma = gravar(0, g.nome, g, "S");
        for (const char *nome : g.abaixo) {
            const int codred = gravar(soma, nome, g, "A");
            if (qstrcmp(nome, "VENDAS") == 0)
                vendas = codred;
        }
    }
    return vendas;
}

template<typename T>
void inserir(Session &s, T &entidade)
{
    orm::TSimpleDAO<T>(orm::TSimpleQuery::New(s)).Insert(entidade);
}

} // namespace

QString InstalacaoInicial::NomeDaEmpresaProvisoria()
{
    return QStringLiteral("FAVOR INFORMAR DADOS DE SUA EMPRESA");
}

bool InstalacaoInicial::Necessaria(Session &session)
{
    return session.scalar(QStringLiteral("SELECT COUNT(*) FROM T_USERS")).toInt() == 0;
}

void InstalacaoInicial::ValidarSenhaEscolhida(const QString &senha, const QString &confirmacao, const QString &usuario)
{
    if (senha.size() < TamanhoMinimoDaSenha)
        throw Error(QStringLiteral("A senha deve ter pelo menos %1 caracteres.").arg(TamanhoMinimoDaSenha));
    if (senha.trimmed().isEmpty())
        throw Error(QStringLiteral("A senha não pode ser formada só de espaços."));
    // The user code is the first guess of anyone at the terminal.
    if (!usuario.trimmed().isEmpty() && senha.trimmed().compare(usuario.trimmed(), Qt::CaseInsensitive) == 0)
        throw Error(QStringLiteral("A senha não pode ser igual ao código do usuário."));
    if (senha != confirmacao)
        throw Error(QStringLiteral("As duas senhas digitadas não conferem."));
}

void InstalacaoInicial::cheUsu1Vez(Session &session, const QString &senhaDoAdministrador, const Clock &clock)
{
    PrimeiroAcesso dados;
    dados.senha = senhaDoAdministrador;
    Instalar(session, dados, clock);
}

bool InstalacaoInicial::Instalar(Session &session, const PrimeiroAcesso &dados, const Clock &clock)
{
    ValidarSenhaEscolhida(dados.senha, dados.senha, dados.codigoDoUsuario);
    if (dados.codigoDoUsuario.trimmed().isEmpty())
        throw Error(QStringLiteral("Informe o código do usuário administrador."));
    Transaction tx(session);
    if (!Necessaria(session))
        return false;
    const QDateTime agora = clock.now();
    DadosIniciais::CadastrosDaLoja::Todos(session);

    TT_EMP emp;
    if (dados.empresa) {
        emp = *dados.empresa;
        emp.SetupdatedAt(agora);
        // The only company is the head office, which the price source and
        // the login look for.
        if (emp.MATRIZ().trimmed().isEmpty())
            emp.SetMATRIZ(QStringLiteral("S"));
        // The login refuses a company without a kind; the installer asks
        // none, so the shop starts as a retailer of goods and the company
        // register changes it.
        if (emp.TIPOEMP().trimmed().isEmpty())
            emp.SetTIPOEMP(QStringLiteral("01 - Comércio de Produtos"));
        // The city as the city register spells it, so that the login and
        // the documents find it with its IBGE code.
        if (const auto cidade = CidadesRegistradas(session).Registrada(emp.CIDEMP(), emp.ESTEMP())) {
            emp.SetCIDEMP(*cidade);
            emp.SetESTEMP(emp.ESTEMP().trimmed().toUpper());
        }
    } else {
        // The placeholder carries the sample data the login recognises, so
        // the company register opens until the shop fills in its own; its
        // city is registered so the login lists it.
        emp.SetDEEMP(NomeDaEmpresaProvisoria());
        emp.SetAPELIDO(QStringLiteral("MINHA EMPRESA"));
        emp.SetENDEMP(QStringLiteral("ENDERECO MODELO"));
        emp.SetCIDEMP(QStringLiteral("MANAUS"));
        emp.SetESTEMP(QStringLiteral("AM"));
        emp.SetCEPEMP(QStringLiteral("12345678"));
        emp.SetDDDEMP(QStringLiteral("92"));
        emp.SetFONEMP(QStringLiteral("1234-5678"));
        emp.SetMATRIZ(QStringLiteral("S"));
        emp.SetTIPOEMP(QStringLiteral("01 - Comércio de Produtos"));
    }
    inserir(session, emp);
    const int cdemp = emp.CDEMP();

    // The login lists a company only when its city is registered, so the
    // city of the company written here is registered too.
    if (!emp.CIDEMP().trimmed().isEmpty()
        && session.scalar(QStringLiteral("SELECT COUNT(*) FROM T_CID WHERE DECID = ? AND UF = ?"),
                          {emp.CIDEMP(), emp.ESTEMP()}).toInt() == 0) {
        TT_CID cid;
        cid.SetDECID(emp.CIDEMP());
        cid.SetUF(emp.ESTEMP());
        cid.SetDDD(dados.empresa ? emp.DDDEMP() : QStringLiteral("92"));
        if (!dados.empresa)
            cid.SetIBGE(1302603);
        inserir(session, cid);
    }

    // The shop's salesperson; its password is the administrator's, kept in
    // the salted form the login checks, with a salt of its own.
    int cdven = dados.codigoDoVendedor;
    if (cdven > 0) {
        session.command(QStringLiteral("INSERT INTO T_VENDE (CDVEN, CDEMP, DEVEN, SETORVEN, PEDNUM, ATIVOSN, SENHA, "
                                       "EMAIL, DDDVEN, RAMAL, DTALTVEN) VALUES (?, ?, ?, ?, 0, 'S', ?, ?, ?, ?, ?)"),
                        {cdven, cdemp, dados.nomeDoVendedor, QStringLiteral("VENDAS"), PasswordHash::hash(dados.senha),
                         dados.email, dados.ddd, dados.fone, agora});
        AvancarIdentidade(session, QStringLiteral("T_VENDE"), QStringLiteral("CDVEN"));
    } else {
        TT_VENDE loja;
        loja.SetCDEMP(cdemp);
        loja.SetDEVEN(dados.nomeDoVendedor);
        loja.SetSETORVEN(QStringLiteral("VENDAS"));
        loja.SetPEDNUM(0);
        loja.SetATIVOSN(QStringLiteral("S"));
        // Every order asks the salesperson's password; the administrator's
        // is the one the shop knows on its first day.
        loja.SetSENHA(PasswordHash::hash(dados.senha));
        inserir(session, loja);
        cdven = loja.CDVEN();
    }

    TT_USERS adm;
    adm.SetCDUSU(dados.codigoDoUsuario);
    adm.SetDEUSU(dados.nomeDoUsuario);
    adm.SetSENHA(PasswordHash::hash(dados.senha));
    adm.SetADM(QStringLiteral("S"));
    adm.SetATIVO(QStringLiteral("S"));
    // The administrator runs the counter of the shop's company from the
    // first day; the counter refuses a user whose register company is
    // another one.
    adm.SetCDVEN(cdven);
    adm.SetEMPCX(cdemp);
    if (dados.codigoDoVendedor > 0)
        adm.SetSETOR(QStringLiteral("ADMINISTRACAO"));
    adm.SetEMAIL(dados.email);
    adm.SetDDDUSER(dados.ddd);
    adm.SetFONEUSER(dados.fone);
    adm.SetDTALTUSE(agora);
    adm.SetCreatedAt(agora);
    adm.SetUpdatedAt(agora);
    inserir(session, adm);

    for (const ItemDoMenu &item : CatalogoDoMenu()) {
        if (item.tag != 0 || item.caption == u"-")
            continue;
        TT_USERSN direito;
        direito.SetCODUSU(dados.codigoDoUsuario);
        direito.SetCODROT(item.nome);
        inserir(session, direito);
    }

    TT_USERE vinculo;
    vinculo.SetCODUSU(dados.codigoDoUsuario);
    vinculo.SetCODEMP(cdemp);
    inserir(session, vinculo);

    TT_CLI consumidor;
    consumidor.SetCDEMP(cdemp);
    consumidor.SetDECLI(QStringLiteral("CONSUMIDOR FINAL"));
    inserir(session, consumidor);

    TT_BLOQ bom;
    bom.SetDEBLOQ(QStringLiteral("BOM"));
    bom.SetLIB_OPR(QStringLiteral("S"));
    inserir(session, bom);

    const int contaDeVendas = PlanoDeContasInicial(session);

    TT_FPGTO vista;
    vista.SetDEFPG(QStringLiteral(" A VISTA"));
    if (contaDeVendas > 0)
        vista.SetCODRED(contaDeVendas);
    // Offered in every sale list (some read a blank as "not offered"),
    // open to any customer and active.
    vista.SetDISPVEN(QStringLiteral("N"));
    vista.SetRESTRV(QStringLiteral("N"));
    vista.SetATIVOSN(QStringLiteral("S"));
    inserir(session, vista);

    // The register's closing totals only the payment types booked to an
    // account: the seeded ones go to sales, so the first day's closing lists
    // what the counter took and leaves its documents for the cash book.
    if (contaDeVendas > 0)
        session.command(QStringLiteral("UPDATE T_TPGTO SET CODRED = ? WHERE COALESCE(CODRED, 0) = 0"), {contaDeVendas});

    session.command(QStringLiteral("UPDATE T_CONFIG SET CODCONS = ? WHERE AUTOCOD = 1 AND (CODCONS IS NULL OR CODCONS = 0)"),
                    {consumidor.CDCLI()});
    // Cash money is the register's cash type: the cash flow, the receipts and
    // a new receivable's default payment type read it from here.
    session.command(QStringLiteral("UPDATE T_CONFIG SET CODDIN = (SELECT MIN(CDTPG) FROM T_TPGTO WHERE "
                                   "CODIMPFISCAL = 'DINHEIRO') WHERE AUTOCOD = 1 AND COALESCE(CODDIN, 0) = 0"));
    tx.commit();
    return true;
}

} // namespace vx::shell
