#include "fiscal/nfe/envio/GruposDoDocumento.h"

#include "core/util/Error.h"
#include "core/util/TextFold.h"
#include "fiscal/nfe/model/NFe.h"

#include <QHash>

namespace vx::nfe::GruposDoDocumento {

using vx::dfe::Decimal;
using namespace Qt::StringLiterals;

bool Simples(const TT_EMP &empresa) { return empresa.REGFISC().trimmed() == u"SN"_s; }

TCSTIcms CstIcms(const QString &par)
{
    static const QHash<QString, TCSTIcms> tabela{
        {u"00"_s, TCSTIcms::cst00}, {u"10"_s, TCSTIcms::cst10}, {u"20"_s, TCSTIcms::cst20},
        {u"30"_s, TCSTIcms::cst30}, {u"40"_s, TCSTIcms::cst40}, {u"41"_s, TCSTIcms::cst41},
        {u"50"_s, TCSTIcms::cst50}, {u"51"_s, TCSTIcms::cst51}, {u"60"_s, TCSTIcms::cst60},
        {u"90"_s, TCSTIcms::cst90}};
    return tabela.value(par, TCSTIcms::cstVazio);
}

TCSTIBSCBS CstIbsCbs(const QString &codigo)
{
    static const QHash<QString, TCSTIBSCBS> tabela{
        {u"000"_s, TCSTIBSCBS::cst000}, {u"200"_s, TCSTIBSCBS::cst200}, {u"220"_s, TCSTIBSCBS::cst220},
        {u"400"_s, TCSTIBSCBS::cst400}, {u"510"_s, TCSTIBSCBS::cst510}, {u"620"_s, TCSTIBSCBS::cst620}};
    return tabela.value(codigo.trimmed(), TCSTIBSCBS::cstNenhum);
}

void CompraGovernamental(const TT_CLI &cliente, TIde &ide)
{
    const QString orgao = cliente.orgao_do_governo().trimmed();
    if (orgao.isEmpty())
        return;
    static const QHash<QString, TtpEnteGov> entes{{u"UNIAO"_s, TtpEnteGov::tcgUniao},
                                                  {u"ESTADO"_s, TtpEnteGov::tcgEstados},
                                                  {u"MUNICIPIO"_s, TtpEnteGov::tcgMunicipios},
                                                  {u"DISTRITO_FEDERAL"_s, TtpEnteGov::tcgDistritoFederal}};
    const auto ente = entes.constFind(orgao.toUpper());
    if (ente == entes.cend())
        throw Error(u"Órgão governamental inválido no cadastro do cliente"_s);
    ide.gCompraGov.tpEnteGov = *ente;
    ide.gCompraGov.pRedutor = Decimal::fromDouble(cliente.perc_red_gov());
    const QString tipo = cliente.tipo_op_gov().trimmed();
    if (tipo == u"FORNECIMENTO"_s)
        ide.gCompraGov.tpOperGov = TtpOperGov::togFornecimento;
    else if (tipo == u"RECEBIMENTO"_s)
        ide.gCompraGov.tpOperGov = TtpOperGov::togRecebimentoPag;
}

void Emitente(const TT_EMP &emp, TEmit &e)
{
    e.CNPJCPF = vx::TextFold::digitsOnly(emp.CNPJEMP());
    e.IE = vx::TextFold::digitsOnly(emp.IEEMP());
    e.xNome = emp.DEEMP().trimmed();
    e.xFant = emp.FANTEMP().trimmed();
    e.EnderEmit.fone = (emp.DDDEMP().trimmed().isEmpty() ? QString() : u'(' + emp.DDDEMP().trimmed() + u')') +
                       u' ' + emp.FONEMP();
    e.EnderEmit.CEP = vx::TextFold::digitsOnly(emp.CEPEMP()).toInt();
    e.EnderEmit.xLgr = emp.ENDEMP().trimmed();
    e.EnderEmit.nro = emp.NUMEMP().trimmed();
    e.EnderEmit.xBairro = emp.BAIEMP().trimmed();
    e.EnderEmit.UF = emp.ESTEMP().trimmed();
    e.EnderEmit.cPais = 1058;
    e.EnderEmit.xPais = u"BRASIL"_s;
    e.IEST.clear();
}

void RegimeDoEmitente(const TT_EMP &empresa, const TT_CLI &cliente, TEmit &emitente)
{
    const QString crt = empresa.CRT().trimmed();
    const bool simples = Simples(empresa);
    if (crt.isEmpty() && simples && cliente.CalcularIcmsST() != u"S"_s)
        emitente.CRT = TpcnCRT::crtSimplesNacional;
    else if (crt.isEmpty() && !simples)
        emitente.CRT = TpcnCRT::crtRegimeNormal;
    else if (!crt.isEmpty() && simples) {
        if (crt == u"crtSimplesNacional"_s)
            emitente.CRT = TpcnCRT::crtSimplesNacional;
        else if (crt == u"crtSimplesExcessoReceita"_s)
            emitente.CRT = TpcnCRT::crtSimplesExcessoReceita;
        else if (crt == u"crtRegimeNormal"_s)
            emitente.CRT = TpcnCRT::crtRegimeNormal;
    }
    if (empresa.CNPJEMP().size() == 11)
        emitente.CRT = TpcnCRT::crtRegimeNormal;
}

void TextosDoItem(const QString &infoAdic, const QString &infoAdic2, const QString &observacao,
                  TDetCollectionItem &det)
{
    const QString info = infoAdic.trimmed();
    const QString obs = observacao.trimmed();
    if (!info.isEmpty()) {
        det.Prod.xProd = info.left(120).trimmed();
        QString resto;
        if (info.size() > 120) {
            resto = info.mid(120, 254).trimmed();
            det.infAdProd = resto;
        }
        const QString info2 = infoAdic2.trimmed();
        if (!info2.isEmpty()) {
            det.infAdProd = det.infAdProd + u' ' + (info2 + u' ' + obs).trimmed().left(254);
        } else if (resto.trimmed().size() + obs.size() > 254) {
            const QString junto = resto.trimmed() + u' ' + obs;
            det.infAdProd = junto.left(254).trimmed() + u' ' + junto.mid(254, 300);
        } else {
            det.infAdProd = (resto.trimmed() + u' ' + obs).trimmed();
        }
    } else if (!obs.isEmpty()) {
        det.infAdProd = obs;
    }
}

} // namespace vx::nfe::GruposDoDocumento
