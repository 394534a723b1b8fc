#include "core/shell/SessaoDoMenu.h"

#include "core/util/Celulas.h"
#include "core/util/TextFold.h"

#include "core/db/Session.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/util/Error.h"

namespace vx::shell {

int TipoDaEmpresa(const QString &tipoemp)
{
    bool ok = false;
    const int tipo = tipoemp.left(2).toInt(&ok);
    if (!ok)
        throw Error(QStringLiteral("Tipo de empresa inválido no cadastro da empresa: \"%1\".").arg(tipoemp.trimmed()));
    return tipo;
}

void AplicarDadosDoUsuario(Session &session, const TT_USERS &u, SessaoDoMenu &s)
{
    s.administrador = u.ADM() == u"S";
    if (u.CDVEN() > 0) {
        s.vendedor = QString::number(u.CDVEN());
        s.senha = session.scalar(QStringLiteral("SELECT SENHA FROM T_VENDE WHERE CDVEN = ?"), {u.CDVEN()}).toString();
    }
    s.descmaximo = u.DESCMAX();
    s.setor = u.SETOR().trimmed();
    s.operador = session.scalar(QStringLiteral("SELECT NOME FROM T_TECNICO WHERE AUTOCOD = ?"), {u.CODTEC()}).toString().trimmed();
    s.usuario = u.CDUSU().trimmed().toUpper();
}

void CarregarDadosDaSessao(Session &session, const TT_EMP &e, const TT_CONFIG &c, SessaoDoMenu &s)
{
    QSqlQuery cid = session.exec(QStringLiteral("SELECT IBGE FROM T_CID WHERE DECID = ? AND UF = ?"),
                                 {e.CIDEMP().trimmed(), e.ESTEMP().trimmed()});
    while (cid.next())
        s.ibgeemplog = cid.value(0).toInt();
    cid.finish();

    s.ReqVEndaSN = MarcaSimMaiuscula(c.REQVENDASN());
    s.TabPorFpg = MarcaSimMaiuscula(c.TABPORFPG());
    s.LibVenRem = MarcaSimMaiuscula(c.LIBVENREM());
    s.lmtdesc = c.LMTDESC();
    s.codcons = c.CODCONS();

    s.TipoEmp = TipoDaEmpresa(e.TIPOEMP());
    s.petshop = s.TipoEmp == 3;
    s.RepreSN = MarcaSimMaiuscula(e.REPRESN());
    s.PedCadOS = MarcaSimMaiuscula(e.PEDCADOS());
    s.Empatacad = MarcaSimMaiuscula(e.ATACADISTA());
    s.SemNFCe = MarcaSimMaiuscula(e.SEMNFCE());
    s.CNPJ = TextFold::digitsOnly(e.CNPJEMP());
    s.ufemp = e.ESTEMP().trimmed();
    s.certificado = e.CERTIFICADO().trimmed();
    s.apelido = e.APELIDO();
    s.razao = e.DEEMP().trimmed();
    s.fantasia = e.FANTEMP().trimmed();
    s.smtp = e.SMTP().trimmed();
    s.CaminhoNFE = e.CAMINHONFE().trimmed();
    s.CaminhoNFC = e.CAMINHONFC().trimmed();
    s.CaminhoNFS = e.CAMINHONFS().trimmed();
    s.ModeloNFC = QString::number(e.MODELONFC());
    s.IDCSC = QStringLiteral("%1").arg(e.IDCSC(), 6, 10, QLatin1Char(u'0'));
    s.serie = e.SERIENFC();
    const QString serienfe = e.SERIENFE().trimmed();
    bool ok = true;
    s.serienfe = serienfe.isEmpty() ? 0 : serienfe.toInt(&ok);
    if (!ok)
        throw Error(QStringLiteral("Série de NF-e inválida no cadastro da empresa: \"%1\".").arg(serienfe));
    s.jurosemp = e.JURDIA();
    s.multaemp = e.MULAPV();

    const QVariant matriz = session.scalar(QStringLiteral("SELECT CDEMP FROM T_EMP WHERE MATRIZ = 'S' ORDER BY CDEMP"));
    if (!matriz.isValid())
        throw Error(QStringLiteral("Nenhuma empresa está marcada como matriz no cadastro de empresas."));
    s.matriz = matriz.toInt();
    s.ibgematriz = session
                       .scalar(QStringLiteral("SELECT C.IBGE FROM T_CID C JOIN T_EMP E ON C.DECID = E.CIDEMP AND C.UF = E.ESTEMP "
                                              "WHERE E.MATRIZ = 'S' ORDER BY E.CDEMP"))
                       .toInt();
}

} // namespace vx::shell
