#include "fiscal/nfe/ws/NFeInutilizacao.h"

#include "core/util/TextFold.h"

#include "fiscal/nfe/codes/NFeErrors.h"
#include "fiscal/nfe/NotasFiscais.h"
#include "fiscal/nfe/ws/DonoDosServicosNFe.h"
#include "fiscal/dfe/crypto/ValidadorSchema.h"
#include "fiscal/nfe/ws/RetornosNFe.h"
#include "fiscal/dfe/xml/Gerador.h"
#include "fiscal/nfe/model/ProcNFe.h"

namespace vx::nfe {

using namespace Qt::StringLiterals;

void TNFeInutilizacao::setJustificativa(const QString &v)
{
    const QString j = v.trimmed();
    if (j.isEmpty())
        GerarException(u"Informar uma Justificativa para Inutilização de numeração da Nota Fiscal Eletronica"_s);
    else if (j.size() < 15)
        GerarException(u"A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica deve ter no "
                       u"minimo 15 caracteres"_s);
    else
        m_justificativa = j;
}

void TNFeInutilizacao::Clear()
{
    TNFeWebService::Clear();
    Identificar(TStatusVIVoNFe::stNFeInutilizacao, TLayOut::LayNfeInutilizacao, u"ped-inu"_s, u"inu"_s);
    m_protocolo.clear();
    m_procInut.clear();
    m_dhRecbto = QDateTime();
}

TpcnModeloDF TNFeInutilizacao::modelo() const
{
    bool ok = false;
    const TpcnModeloDF m = StrToModeloDF(ok, QString::number(Modelo));
    if (!ok)
        throw EVIVoNFeException(u"Modelo Inválido: "_s + QString::number(Modelo));
    return m;
}

void TNFeInutilizacao::DefinirURL()
{
    const TpcnModeloDF m = modelo();
    DefinirURLPara(m, FPConfiguracoesNFe.WebServices().UF(), FPConfiguracoesNFe.WebServices().Ambiente,
                   FPConfiguracoesNFe.Geral().VersaoDF);
}

void TNFeInutilizacao::DefinirServicoEAction()
{
    const auto &g = FPConfiguracoesNFe.Geral();
    if (g.VersaoDF >= TpcnVersaoDF::ve400) {
        ServicoPadrao(u"NFeInutilizacao4"_s, u"nfeInutilizacaoNF"_s);
    } else if (FPConfiguracoesNFe.WebServices().UFCodigo() == 29 && Modelo == 55 && g.VersaoDF == TpcnVersaoDF::ve310 &&
               g.FormaEmissao == TVIVoTipoEmissao::teNormal) {
        if (FPServico.isEmpty())
            FPServico = GerarPrefixoWSDL() + u"NfeInutilizacao"_s;
        FPSoapAction = FPServico + u"/NfeInutilizacao"_s;
    } else {
        FPServico = GerarPrefixoWSDL() + u"NfeInutilizacao2"_s;
        FPSoapAction = FPServico;
    }
}

TNFeInutilizacao::Pedido TNFeInutilizacao::GerarXML(const QString &versao, TVIVoTipoAmbiente tpAmb, int cUF, int ano,
                                                    const QString &cnpj, int modelo, int serie, int nNFIni,
                                                    int nNFFin, const QString &xJust, const vx::dfe::TGeralConf &geral,
                                                    const QString &quebraDeLinha)
{
    const QString digitos = vx::TextFold::digitsOnly(cnpj);
    // Mato Grosso takes a CPF, written after three zeros in the Id.
    const bool cpf = cUF == 51 && digitos.size() == 11;
    // The year always goes with two digits: 2026 and 26 are 26, 2000 is 00.
    const int ano2 = ano % 100;
    auto z = [](qint64 v, int n) { return QStringLiteral("%1").arg(v, n, 10, QLatin1Char('0')); };
    Pedido p;
    p.Id = u"ID"_s + z(cUF, 2) + z(ano2, 2) + (cpf ? u"000"_s : QString()) + digitos + z(modelo, 2) + z(serie, 3) +
           z(nNFIni, 9) + z(nNFFin, 9);
    TGerador g;
    g.Opcoes.FormatoAlerta = geral.FormatoAlerta();
    g.Opcoes.RetirarAcentos = geral.RetirarAcentos;
    g.Opcoes.RetirarEspacos = geral.RetirarEspacos;
    g.Opcoes.IdentarXML = false;
    g.Opcoes.QuebraLinha = quebraDeLinha;
    g.wGrupo(u"inutNFe xmlns=\"%1\" versao=\"%2\""_s.arg(QString::fromLatin1(NFeNamespace), versao));
    g.wGrupo(u"infInut Id=\"%1\""_s.arg(p.Id));
    g.wCampo(TVIVoTipoCampo::tcStr, u"DP05"_s, u"tpAmb"_s, 1, 1, 1, TpAmbToStr(tpAmb), u"Identificação do Ambiente"_s);
    g.wCampo(TVIVoTipoCampo::tcStr, u"DP06"_s, u"xServ"_s, 10, 10, 1, u"INUTILIZAR"_s, u"Serviço Solicitado"_s);
    g.wCampo(TVIVoTipoCampo::tcInt, u"DP07"_s, u"cUF"_s, 2, 2, 1, cUF, u"Código da UF do solicitante"_s);
    g.wCampo(TVIVoTipoCampo::tcInt, u"DP08"_s, u"ano"_s, 2, 2, 1, ano2, u"Ano de inutilização da numeração"_s);
    if (cpf)
        g.wCampo(TVIVoTipoCampo::tcStr, u"DP10a"_s, u"CPF"_s, 11, 11, 1, digitos, u"CPF do emitente"_s);
    else
        g.wCampo(TVIVoTipoCampo::tcStr, u"DP10"_s, u"CNPJ"_s, 14, 14, 1, digitos, u"CNPJ do emitente"_s);
    g.wCampo(TVIVoTipoCampo::tcInt, u"DP11"_s, u"mod"_s, 2, 2, 1, modelo, u"Modelo da NF-e"_s);
    g.wCampo(TVIVoTipoCampo::tcInt, u"DP12"_s, u"serie"_s, 1, 3, 1, serie, u"Série da NF-e"_s);
    g.wCampo(TVIVoTipoCampo::tcInt, u"DP13"_s, u"nNFIni"_s, 1, 9, 1, nNFIni, u"Número da NF-e inicial"_s);
    g.wCampo(TVIVoTipoCampo::tcInt, u"DP14"_s, u"nNFFin"_s, 1, 9, 1, nNFFin, u"Número da NF-e final"_s);
    g.wCampo(TVIVoTipoCampo::tcStr, u"DP15"_s, u"xJust"_s, 15, 255, 1, xJust, u"Justificativa"_s);
    g.wGrupo(u"/infInut"_s);
    g.wGrupo(u"/inutNFe"_s);
    p.Xml = g.ArquivoFormatoXML;
    p.Alertas = g.ListaDeAlertas;
    return p;
}

void TNFeInutilizacao::DefinirDadosMsg()
{
    const vx::dfe::TWebServicesConf &ws = FPConfiguracoesNFe.WebServices();
    const Pedido p = GerarXML(FPVersaoServico, ws.Ambiente, ws.UFCodigo(), Ano, CNPJ, Modelo, Serie, NumeroInicial,
                              NumeroFinal, m_justificativa, FPConfiguracoesNFe.Geral(), ws.QuebradeLinha);
    m_id = p.Id;
    AssinarXML(p.Xml, u"inutNFe"_s, u"infInut"_s, u"Falha ao assinar Inutilização Nota Fiscal Eletrônica "_s);
    // Checked before it goes: a range the authority would refuse never leaves.
    double versao = FPVersaoServico.toDouble();
    const QString schema = FPOwnerNFe.LocalizarArquivoSchema(FPOwnerNFe.NomeServicoToNomeSchema(LayOutToServico(FPLayout)),
                                                             versao);
    QString erro;
    if (schema.isEmpty())
        throw EVIVoNFeException(u"Schema do pedido de inutilização não encontrado na pasta %1"_s.arg(
            FPConfiguracoesNFe.Arquivos().PathSchemas()));
    if (!ValidadorSchema::validarTexto(FPDadosMsg.toUtf8(), schema, erro))
        throw EVIVoNFeException(u"Falha na validação do pedido de inutilização:\r\n"_s + p.Alertas.join(u"\r\n"_s) +
                                (p.Alertas.isEmpty() ? QString() : u"\r\n"_s) + erro);
}

QString TNFeInutilizacao::GerarPrefixoArquivo() { return vx::TextFold::digitsOnly(m_id); }

bool TNFeInutilizacao::TratarResposta()
{
    ExtrairRetorno({u"nfeInutilizacaoNF2Result"_s, u"nfeInutilizacaoNFResult"_s, u"nfeResultMsg"_s});
    TRetInutNFe r;
    r.XmlRetorno = FPRetWS;
    r.LerXml();
    CopiarCabecalho(r);
    m_dhRecbto = r.dhRecbto;
    m_protocolo = r.nProt;
    FPMsg = xMotivo();
    if (cStat() == 102 || cStat() == 563) {
        const QString prefixo = GerarPrefixoArquivo();
        m_procInut = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProcInutNFe versao=\"%1\" xmlns=\"%2\">"_s.arg(
                         FPVersaoServico, QString::fromLatin1(NFeNamespace)) +
                     FPDadosMsg + FPRetWS + u"</ProcInutNFe>"_s;
        TArquivosConfNFe &arquivos = FPConfiguracoesNFe.Arquivos();
        QString pasta = arquivos.GetPathInu(arquivos.SepararPorCNPJ ? CNPJ : QString(), {},
                                            ModeloDFToPrefixo(modelo()));
        if (!pasta.endsWith(u'/'))
            pasta += u'/';
        m_nomeArquivo = pasta + prefixo + u"-procInutNFe.xml"_s;
        if (arquivos.Salvar)
            FPOwnerNFe.Gravar(m_nomeArquivo, m_procInut, {}, true);
    }
    return cStat() == 102;
}

QString TNFeInutilizacao::GerarMsgLog()
{
    return LinhasDoLog({{u"Versão Layout: %1 ", versao()},
                        {u"Ambiente: %1 ", TpAmbToStr(tpAmb())},
                        {u"Versão Aplicativo: %1 ", verAplic()},
                        {u"Status Código: %1 ", QString::number(cStat())},
                        {u"Status Descrição: %1 ", xMotivo()},
                        {u"UF: %1 ", CUFtoUF(cUF())},
                        {u"Recebimento: %1 ", DataHoraDoLog(m_dhRecbto)}});
}

} // namespace vx::nfe
