#include "fiscal/nfe/component/VIVoNFe.h"

#include "core/util/TextFold.h"

#include "fiscal/nfe/codes/NFeErrors.h"
#include "fiscal/nfe/QRCodeNFCe.h"
#include "fiscal/dfe/crypto/Certificado.h"
#include "fiscal/nfe/model/NFe.h"
#include "fiscal/nfe/component/WebServices.h"
#include "fiscal/nfe/model/ProcNFe.h"

#include <QScopeGuard>

namespace vx::nfe {

using namespace Qt::StringLiterals;

TVIVoNFe::TVIVoNFe()
    : TDonoDosServicosNFe([](vx::dfe::TVIVoDFe *o) { return std::make_unique<TConfiguracoesNFe>(o); }),
      m_notas(std::make_unique<TNotasFiscais>()), m_evento(std::make_unique<vx::dfe::TEventoNFe>())
{
    SSL().setNameSpaceURI(GetNameSpaceURI());
    m_webServices = std::make_unique<TWebServices>(*this);
}

TVIVoNFe::~TVIVoNFe() = default;

void TVIVoNFe::aplicarConfiguracoes()
{
    TConfiguracoesNFe &cfg = Configuracoes();
    TGeralConfNFe &g = cfg.Geral();
    TArquivosConfNFe &a = cfg.Arquivos();
    TConfiguracaoNotasFiscais &c = m_notas->Configuracoes;
    c.ModeloDF = g.ModeloDF();
    c.VersaoDF = g.VersaoDF;
    c.FormaEmissao = g.FormaEmissao;
    c.Ambiente = cfg.WebServices().Ambiente;
    c.PathNFe = a.PathNFe.isEmpty() ? a.PathSalvar() : a.PathNFe;
    c.PathSchemas = a.PathSchemas();
    c.ExibirErroSchema = g.ExibirErroSchema;
    TNFeXmlWriterOptions &e = c.Escrita;
    e.FormatoAlerta = g.FormatoAlerta();
    e.RetirarAcentos = g.RetirarAcentos;
    e.RetirarEspacos = g.RetirarEspacos;
    e.IdentarXML = g.IdentarXML;
    e.NormatizarMunicipios = a.NormatizarMunicipios;
    e.PathArquivoMunicipios = a.PathArquivoMunicipios;
    e.CamposFatObrigatorios = g.CamposFatObrigatorios;
    e.ForcarGerarTagRejeicao938 = g.ForcarGerarTagRejeicao938;
    e.ForcarGerarTagRejeicao906 = g.ForcarGerarTagRejeicao906;
    e.QuebraLinha = cfg.WebServices().QuebradeLinha;
    c.IdCSRT = cfg.RespTec().IdCSRT;
    c.CSRT = cfg.RespTec().CSRT;
    c.Salvar = a.Salvar;
    c.SalvarApenasNFeProcessadas = a.SalvarApenasNFeProcessadas;
    c.Certificado = nullptr;
    c.FonteDoCertificado = [this] { return SSL().Certificado(); };
    c.QRCodeDoDocumento = [this](const TNFe &nfe) { return ConfiguracaoQRCode(nfe); };
    // The documents are written with the component's time-zone mode.
    vx::dfe::FusoHorario::Definir(cfg.WebServices().TimeZoneConf);
}

TNotasFiscais &TVIVoNFe::NotasFiscais()
{
    aplicarConfiguracoes();
    return *m_notas;
}

void TVIVoNFe::SetStatus(TStatusVIVoNFe status)
{
    if (status == m_status)
        return;
    m_status = status;
    if (OnStatusChange)
        OnStatusChange(*this);
}

QString TVIVoNFe::GetNomeModeloDFe() const
{
    return ModeloDFToPrefixo(const_cast<TVIVoNFe *>(this)->Configuracoes().Geral().ModeloDF());
}

QString TVIVoNFe::GetNameSpaceURI() const { return QString::fromLatin1(NFeNamespace); }

QString TVIVoNFe::NomeServicoToNomeSchema(const QString &nomeServico) const
{
    bool ok = false;
    const TLayOut layout = ServicoToLayOut(ok, nomeServico);
    return ok ? SchemaNFeToStr(LayOutToSchema(layout)) : QString();
}

QString TVIVoNFe::GerarNomeArqSchema(TLayOut layOut, double versaoServico)
{
    const QString nome = NomeServicoToNomeSchema(LayOutToServico(layOut));
    if (nome.isEmpty())
        return {};
    double v = versaoServico;
    return LocalizarArquivoSchema(nome, v);
}

QString TVIVoNFe::GerarNomeArqSchemaEvento(TSchemaNFe schemaEvento, double versaoServico)
{
    if (versaoServico <= 0)
        return {};
    return Configuracoes().Arquivos().PathSchemas() + SchemaEventoToStr(schemaEvento) +
           (schemaEvento == TSchemaNFe::schEnvEPEC ? GetNomeModeloDFe() : QString()) + u"_v"_s +
           vx::dfe::VersaoComDuasCasas(versaoServico) + u".xsd"_s;
}

bool TDonoDosServicosNFe::EhAutorizacao(TpcnVersaoDF versao, TpcnModeloDF modelo, int ufCodigo)
{
    if (versao < TpcnVersaoDF::ve310)
        return false;
    if (modelo == TpcnModeloDF::moNFCe && versao == TpcnVersaoDF::ve310)
        return ufCodigo != 13;
    return true;
}

QString TVIVoNFe::GerarChaveContingencia(const TNFe &nfe)
{
    const bool exterior = nfe.Dest.EnderDest.UF == u"EX";
    QString uf;
    if (exterior)
        uf = u"99"_s;
    else
        uf = QString::number(nfe.Ide.tpNF == TTipoNFe::tnSaida ? nfe.Dest.EnderDest.cMun : nfe.Emit.EnderEmit.cMun)
                 .left(2)
                 .rightJustified(2, u'0');
    const TVIVoTipoEmissao t = nfe.Ide.tpEmis;
    const bool contingencia = t == TVIVoTipoEmissao::teContingencia || t == TVIVoTipoEmissao::teFSDA ||
                              t == TVIVoTipoEmissao::teSVCAN || t == TVIVoTipoEmissao::teSVCRS;
    QString k = uf + (contingencia ? TpEmisToStr(t) : u"0"_s);
    k += exterior ? QString(14, u'0') : vx::TextFold::digitsOnly(nfe.Dest.CNPJCPF).rightJustified(14, u'0');
    // Cents, the exact half to the even neighbour.
    const qint64 centavos = nfe.Total.ICMSTot.vNF.roundedHalfEven(2).raw() / 100;
    k += QString::number(centavos).rightJustified(14, u'0');
    k += nfe.Total.ICMSTot.vICMS.isZero() ? u'2' : u'1';
    k += nfe.Total.ICMSTot.vST.isZero() ? u'2' : u'1';
    k += QStringLiteral("%1").arg(nfe.Ide.dEmi.date().day(), 2, 10, QLatin1Char('0'));
    static const int pesos[] = {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3,
                                2, 9, 8, 7, 6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int soma = 0;
    for (int i = 0; i < 35 && i < k.size(); ++i)
        soma += k[i].digitValue() * pesos[i];
    const int resto = soma % 11;
    return k + QString::number(resto <= 1 ? 0 : 11 - resto);
}

bool TVIVoNFe::Enviar(qint64 lote, bool imprimir, bool sincrono, bool zipado)
{
    return Enviar(QString::number(lote), imprimir, sincrono, zipado);
}

bool TVIVoNFe::Enviar(const QString &lote, bool imprimir, bool sincrono, bool zipado)
{
    TNotasFiscais &notas = NotasFiscais();
    if (notas.Count() == 0)
        GerarException(u"ERRO: Nenhuma NF-e adicionada ao Lote"_s);
    if (notas.Count() > 50)
        GerarException(u"ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: "_s +
                       QString::number(notas.Count()));
    notas.AssinarPendentes();
    notas.Validar();
    const bool enviado = WebServices().Envia(lote, sincrono, zipado);
    if (imprimir && DANFE())
        for (int i = 0; i < notas.Count(); ++i)
            if (CstatConfirmada(notas[i].NFe().procNFe.cStat))
                notas[i].Imprimir();
    return enviado;
}

void TVIVoNFe::ImprimirEvento()
{
    if (!DANFE())
        GerarException(u"Componente DANFE não associado."_s);
    else
        DANFE()->ImprimirEVENTO(nullptr);
}

void TVIVoNFe::SetMAIL(vx::dfe::ICorreioDFe *correio)
{
    m_mail = correio;
    if (m_mail)
        m_notas->Correio = [this](const vx::dfe::TMensagemDFe &m) {
            EnviarEmail(m.Para, m.Assunto, m.Mensagem, m.CC, m.Anexos, m.Stream, m.NomeArq, m.ReplyTo, m.BCC);
        };
    else
        m_notas->Correio = {};
}

void TVIVoNFe::EnviarEmail(const QString &sPara, const QString &sAssunto, const QStringList &sMensagem,
                           const QStringList &sCC, const QStringList &Anexos, const QByteArray &StreamNFe,
                           const QString &NomeArq, const QStringList &sReplyTo, const QStringList &sBCC)
{
    if (!m_mail) {
        // A log handler may take the error instead of raising it.
        GerarException(u"Componente VIVoMail não associado"_s);
        return;
    }
    SetStatus(TStatusVIVoNFe::stNFeEmail);
    const auto ocioso = qScopeGuard([this] { SetStatus(TStatusVIVoNFe::stIdle); });
    m_mail->Enviar(vx::dfe::TMensagemDFe{sPara, sAssunto, sMensagem, sCC, Anexos, StreamNFe, NomeArq, sReplyTo, sBCC});
}

bool TVIVoNFe::EnviarEvento(qint64 idLote)
{
    vx::dfe::TInfEventoCollection &eventos = EventoNFe().Evento;
    if (eventos.isEmpty())
        GerarException(u"ERRO: Nenhum Evento adicionado ao Lote"_s);
    if (eventos.Count() > 20)
        GerarException(u"ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: "_s +
                       QString::number(eventos.Count()));
    TNFeEnvEvento &servico = WebServices().EnvEvento;
    servico.idLote = idLote;
    TNotasFiscais &notas = NotasFiscais();
    for (vx::dfe::TInfEventoCollectionItem &item : eventos) {
        vx::dfe::TInfEvento &e = item.InfEvento;
        if (e.nSeqEvento == 0)
            e.nSeqEvento = 1;
        e.tpAmb = Configuracoes().WebServices().Ambiente;
        if (notas.Count() == 0)
            continue;
        const QString chave = vx::TextFold::digitsOnly(e.chNFe);
        NotaFiscal *nota = chave.isEmpty() ? &notas[0] : NotaDaChave(notas, chave);
        if (!nota) {
            GerarException(u"Não existe NFe com a chave ["_s + chave + u"] carregada"_s);
            continue;
        }
        if (e.CNPJ.trimmed().isEmpty())
            e.CNPJ = nota->NFe().Emit.CNPJCPF;
        if (chave.isEmpty())
            e.chNFe = nota->NumID();
        if (e.tpEvento == TVIVoTipoEvento::teCancelamento && e.detEvento.nProt.trimmed().isEmpty()) {
            e.detEvento.nProt = nota->NFe().procNFe.nProt.trimmed();
            if (e.detEvento.nProt.isEmpty()) {
                TNFeConsulta &consulta = WebServices().Consulta;
                consulta.setNFeChave(e.chNFe);
                if (!consulta.Executar())
                    GerarException(consulta.Msg());
                e.detEvento.nProt = consulta.Protocolo();
            }
        }
    }
    const bool resultado = servico.Executar();
    if (!resultado)
        GerarException(servico.Msg());
    return resultado;
}

bool TVIVoNFe::distribuicao(int cUFAutor, const QString &cnpjcpf, const QString &ultNSU, const QString &nsu,
                            const QString &chave)
{
    TDistribuicaoDFe &servico = WebServices().DistribuicaoDFe;
    servico.cUFAutor = cUFAutor;
    servico.CNPJCPF = cnpjcpf;
    servico.ultNSU = ultNSU;
    servico.NSU = nsu;
    servico.chNFe = chave;
    const bool resultado = servico.Executar();
    if (!resultado)
        GerarException(servico.Msg());
    return resultado;
}

bool TVIVoNFe::DistribuicaoDFePorUltNSU(int acUFAutor, const QString &acnpjcpf, const QString &aultNSU)
{
    return distribuicao(acUFAutor, acnpjcpf, aultNSU, {}, {});
}

bool TVIVoNFe::DistribuicaoDFePorNSU(int acUFAutor, const QString &acnpjcpf, const QString &aNSU)
{
    return distribuicao(acUFAutor, acnpjcpf, {}, aNSU, {});
}

bool TVIVoNFe::DistribuicaoDFePorChaveNFe(int acUFAutor, const QString &acnpjcpf, const QString &achNFe)
{
    return distribuicao(acUFAutor, acnpjcpf, {}, {}, achNFe);
}

vx::dfe::TTabelaDeServicos::Servico TVIVoNFe::LerServicoDeParams(TLayOut layOutServico)
{
    TConfiguracoesNFe &cfg = Configuracoes();
    QString lugar = cfg.WebServices().UF();
    if (cfg.Geral().FormaEmissao == TVIVoTipoEmissao::teSVCAN)
        lugar = u"SVC-AN"_s;
    else if (cfg.Geral().FormaEmissao == TVIVoTipoEmissao::teSVCRS)
        lugar = u"SVC-RS"_s;
    return TVIVoDFe::LerServicoDeParams(GetNomeModeloDFe(), lugar, cfg.WebServices().Ambiente,
                                        LayOutToServico(layOutServico), VersaoDFToDbl(cfg.Geral().VersaoDF));
}

QString TVIVoNFe::LerVersaoDeParams(TLayOut layOutServico)
{
    TConfiguracoesNFe &cfg = Configuracoes();
    return vx::dfe::VersaoComDuasCasas(TVIVoDFe::LerVersaoDeParams(
        GetNomeModeloDFe(), cfg.WebServices().UF(), cfg.WebServices().Ambiente, LayOutToServico(layOutServico),
        VersaoDFToDbl(cfg.Geral().VersaoDF)));
}

TpcnVersaoQrCode TVIVoNFe::AjustarVersaoQRCode(TpcnVersaoQrCode versaoQRCode, TpcnVersaoDF versaoXML)
{
    if (versaoXML <= TpcnVersaoDF::ve310)
        return TpcnVersaoQrCode::veqr000;
    return std::max(versaoQRCode, TpcnVersaoQrCode::veqr100);
}

QString TVIVoNFe::GetURLConsultaNFCe(int cUF, TVIVoTipoAmbiente tipoAmbiente, double versao)
{
    bool ok = false;
    const TpcnVersaoQrCode qr =
        AjustarVersaoQRCode(Configuracoes().Geral().VersaoQRCode, DblToVersaoDF(ok, versao));
    return LerURLDeParams(u"NFCe"_s, CUFtoUF(cUF), tipoAmbiente, u"URL-ConsultaNFCe"_s, VersaoQrCodeToDbl(qr));
}

TConfiguracaoQRCodeNFCe TVIVoNFe::ConfiguracaoQRCode(const TNFe &nfe)
{
    bool ok = false;
    TGeralConfNFe &g = Configuracoes().Geral();
    const TpcnVersaoQrCode versao = AjustarVersaoQRCode(g.VersaoQRCode, DblToVersaoDF(ok, nfe.infNFe.Versao));
    TConfiguracaoQRCodeNFCe c;
    c.VersaoQRCode = versao == TpcnVersaoQrCode::veqr300 ? 3 : versao == TpcnVersaoQrCode::veqr200 ? 2 : 1;
    const QString uf = CUFtoUF(nfe.Ide.cUF);
    c.URLQRCode = LerURLDeParams(u"NFCe"_s, uf, nfe.Ide.tpAmb, u"URL-QRCode"_s, c.VersaoQRCode);
    c.URLConsultaNFCe = GetURLConsultaNFCe(nfe.Ide.cUF, nfe.Ide.tpAmb, nfe.infNFe.Versao);
    c.IdCSC = g.IdCSC();
    c.CSC = g.CSC();
    c.OffsetDhEmi = vx::dfe::FusoHorario::FormatarOffset(
        vx::dfe::FusoHorario::NaUF(Configuracoes().WebServices().TimeZoneConf, uf, nfe.Ide.dEmi).offsetFromUtc());
    c.AssinarSha1Base64 = [this](const QByteArray &dados) { return SSL().CalcHash(dados, true, true); };
    return c;
}

QString TVIVoNFe::GetURLQRCode(const TNFe &nfe)
{
    return TQRCodeNFCe::Gerar(nfe, ConfiguracaoQRCode(nfe));
}

} // namespace vx::nfe
