#include "core/shell/InstalacaoInicial.h"

#include "core/shell/CatalogoDoMenu.h"
#include "core/shell/Senhas.h"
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
#include "core/orm/SimpleDAO.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/PasswordHash.h"

namespace vx::shell {

namespace {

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

void InstalacaoInicial::ValidarSenhaEscolhida(const QString &senha, const QString &confirmacao)
{
    if (senha.size() < TamanhoMinimoDaSenha)
        throw Error(QStringLiteral("A senha deve ter pelo menos %1 caracteres.").arg(TamanhoMinimoDaSenha));
    if (senha.trimmed().isEmpty())
        throw Error(QStringLiteral("A senha não pode ser formada só de espaços."));
    if (senha != confirmacao)
        throw Error(QStringLiteral("As duas senhas digitadas não conferem."));
}

void InstalacaoInicial::cheUsu1Vez(Session &session, const QString &senhaDoAdministrador, const Clock &clock)
{
    ValidarSenhaEscolhida(senhaDoAdministrador, senhaDoAdministrador);
    Transaction tx(session);
    if (!Necessaria(session))
        return;
    const QDateTime agora = clock.now();

    TT_USERS adm;
    adm.SetCDUSU(QStringLiteral("ADM"));
    adm.SetDEUSU(QStringLiteral("ADMINISTRADOR"));
    adm.SetSENHA(PasswordHash::hash(senhaDoAdministrador));
    adm.SetADM(QStringLiteral("S"));
    adm.SetATIVO(QStringLiteral("S"));
    adm.SetDTALTUSE(agora);
    adm.SetCreatedAt(agora);
    adm.SetUpdatedAt(agora);
    inserir(session, adm);

    // The placeholder carries the sample data the login recognises, so the
    // company register opens until the shop fills in its own; its city is
    // registered so the login lists it.
    TT_EMP emp;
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
    inserir(session, emp);
    const int cdemp = emp.CDEMP();

    if (session.scalar(QStringLiteral("SELECT COUNT(*) FROM T_CID WHERE DECID = ? AND UF = ?"),
                       {emp.CIDEMP(), emp.ESTEMP()}).toInt() == 0) {
        TT_CID cid;
        cid.SetDECID(emp.CIDEMP());
        cid.SetUF(emp.ESTEMP());
        cid.SetDDD(QStringLiteral("92"));
        cid.SetIBGE(1302603);
        inserir(session, cid);
    }

    for (const ItemDoMenu &item : CatalogoDoMenu()) {
        if (item.tag != 0 || item.caption == u"-")
            continue;
        TT_USERSN direito;
        direito.SetCODUSU(QStringLiteral("ADM"));
        direito.SetCODROT(item.nome);
        inserir(session, direito);
    }

    TT_USERE vinculo;
    vinculo.SetCODUSU(QStringLiteral("ADM"));
    vinculo.SetCODEMP(cdemp);
    inserir(session, vinculo);

    TT_CLI consumidor;
    consumidor.SetCDEMP(cdemp);
    consumidor.SetDECLI(QStringLiteral("CONSUMIDOR FINAL"));
    inserir(session, consumidor);

    TT_VENDE loja;
    loja.SetCDEMP(cdemp);
    loja.SetDEVEN(QStringLiteral("LOJA"));
    loja.SetSETORVEN(QStringLiteral("VENDAS"));
    loja.SetPEDNUM(0);
    loja.SetATIVOSN(QStringLiteral("S"));
    inserir(session, loja);

    TT_BLOQ bom;
    bom.SetDEBLOQ(QStringLiteral("BOM"));
    bom.SetLIB_OPR(QStringLiteral("S"));
    inserir(session, bom);

    TT_FPGTO vista;
    vista.SetDEFPG(QStringLiteral(" A VISTA"));
    inserir(session, vista);

    session.command(QStringLiteral("UPDATE T_CONFIG SET CODCONS = ? WHERE AUTOCOD = 1 AND (CODCONS IS NULL OR CODCONS = 0)"),
                    {consumidor.CDCLI()});
    tx.commit();
}

} // namespace vx::shell
