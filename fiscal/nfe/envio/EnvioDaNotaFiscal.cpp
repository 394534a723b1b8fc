#include "fiscal/nfe/envio/EnvioDaNotaFiscal.h"
#include "core/util/AmbienteFiscal.h"
#include "fiscal/nfe/envio/CertificadoDaEmpresa.h"

#include "core/db/DailyLog.h"
#include "core/db/Session.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/VendrixHome.h"
#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/dfe/FusoHorario.h"
#include "fiscal/dfe/ws/ErrosDFe.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/envio/GeracaoDaNFCe.h"
#include "fiscal/nfe/model/NFe.h"
#include "fiscal/nfe/xml/NFeAssinatura.h"
#include "fiscal/nfe/component/WebServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vx::nfe {

using namespace Qt::StringLiterals;

namespace {

QString juntar(const QString &pasta, const QString &nome) { return QDir(pasta).filePath(nome); }

bool modeloNFCe(const TT_NFS &nota) { return nota.MODELO().trimmed() == u"65"_s; }

// The authority answered that the service is stopped: as unreachable.
bool servicoParalisado(int cStat) { return cStat == 108 || cStat == 109; }
// The code the row keeps of an emission form.
int tipoDeEmissao(TVIVoTipoEmissao forma)
{
    switch (forma) {
    case TVIVoTipoEmissao::teFSDA: return 5;
    case TVIVoTipoEmissao::teSVCAN: return 6;
    case TVIVoTipoEmissao::teSVCRS: return 7;
    case TVIVoTipoEmissao::teOffLine: return 9;
    default: return 1;
    }
}

// The authority already holds a document of this number: 204 with the same
// key, 539 with another one.
bool duplicidade(int cStat) { return cStat == 204 || cStat == 539; }

struct TextosDoPasso
{
    const char16_t *contexto;
    const char16_t *texto;
};

} // namespace

TDMEnvioDeNotaFiscal::TDMEnvioDeNotaFiscal(Session &session, TVIVoNFe &componente, const TT_EMP &empresaAtual,
                                           const TT_CONFIG &config, TerminalFiscal terminal, const Clock &relogio,
                                           InteracaoDoEnvio interacao)
    : m_session(session), m_componente(componente), m_empresaAtual(empresaAtual), m_config(config),
      m_terminal(std::move(terminal)), m_relogio(relogio), m_interacao(std::move(interacao))
{
}

QString TDMEnvioDeNotaFiscal::PastaBase(const TT_EMP &empresa, const TT_NFS &nota)
{
    return modeloNFCe(nota) ? VendrixHome::folder(empresa.CAMINHONFC(), u"NFC"_s)
                            : VendrixHome::folder(empresa.CAMINHONFE(), u"NFE"_s);
}

QString TDMEnvioDeNotaFiscal::PastaDeContingencia(const TT_EMP &empresa, const TT_NFS &nota)
{
    return juntar(PastaBase(empresa, nota), u"Contigencia"_s);
}

QString TDMEnvioDeNotaFiscal::ArquivoDaNormalPendente(const TT_EMP &empresa, const TT_NFS &nota,
                                                      const QString &chaveNormal)
{
    return juntar(PastaDeContingencia(empresa, nota), chaveNormal + u"-nfe.xml"_s);
}

void TDMEnvioDeNotaFiscal::guardarNormalPendente(const TT_EMP &empresa, const TT_NFS &nota,
                                                 const QString &chaveNormal)
{
    const QString assinado = juntar(juntar(PastaBase(empresa, nota), u"ProcNfe"_s), chaveNormal + u"-nfe.xml"_s);
    if (chaveNormal.isEmpty() || !QFileInfo::exists(assinado))
        return;
    const QString pendente = ArquivoDaNormalPendente(empresa, nota, chaveNormal);
    QDir().mkpath(QFileInfo(pendente).absolutePath());
    QFile::remove(pendente);
    // A copy that cannot be moved stays where it is: the queue finds it there.
    if (!QFile::rename(assinado, pendente))
        GravaLogDiarioSeguro(u"EnviarNotaFiscal > Contingencia"_s,
                             u"Não foi possível mover %1 para %2"_s.arg(assinado, pendente), nullptr);
}

QString TDMEnvioDeNotaFiscal::ChaveNormalDe(const QString &chaveDeContingencia)
{
    if (chaveDeContingencia.size() != 44)
        return {};
    QString chave = chaveDeContingencia.left(43);
    chave[34] = u'1';
    int digito = 0;
    if (!vx::dfe::CalcularDigitoChaveAcesso(chave, digito))
        return {};
    return chave + QString::number(digito);
}

TVIVoTipoEmissao TDMEnvioDeNotaFiscal::FormaDaLinha(const TT_NFS &nota)
{
    switch (nota.TIPONFE()) {
    case 5: return TVIVoTipoEmissao::teFSDA;
    case 6: return TVIVoTipoEmissao::teSVCAN;
    case 7: return TVIVoTipoEmissao::teSVCRS;
    case 9: return TVIVoTipoEmissao::teOffLine;
    default: return TVIVoTipoEmissao::teNormal;
    }
}

TT_EMP TDMEnvioDeNotaFiscal::empresaDe(const TT_NFS &nota)
{
    return *orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(m_session)).Find(nota.CDEMP());
}

void TDMEnvioDeNotaFiscal::ConfigurarVIVoNFe(TT_NFS &T_NFS, bool Lerxml, bool Imprimir)
{
    const TT_EMP empresa = empresaDe(T_NFS);
    TConfiguracoesNFe &c = m_componente.Configuracoes();
    c.Certificados().setNumeroSerie(empresa.CERTIFICADO());
    AplicarCertificadoDaEmpresa(empresa, c);
    c.WebServices().setUF(empresa.ESTEMP().trimmed());
    c.WebServices().Ambiente =
        vx::NFeEmProducao(m_config.MODONFE()) ? TVIVoTipoAmbiente::taProducao : TVIVoTipoAmbiente::taHomologacao;
    c.WebServices().setTimeOut(m_terminal.TempoLimiteMs);
    c.WebServices().AguardarConsultaRet = 5000;
    c.WebServices().setIntervaloTentativas(3000);
    c.WebServices().setTentativas(10);
    c.WebServices().AjustaAguardaConsultaRet = true;
    c.WebServices().Visualizar = false;

    // A document issued in a contingency that has its own authority (SVC)
    // goes there; every other one to the state's.
    const TVIVoTipoEmissao forma = FormaDaLinha(T_NFS);
    c.Geral().FormaEmissao = forma == TVIVoTipoEmissao::teSVCAN || forma == TVIVoTipoEmissao::teSVCRS
                                 ? forma
                                 : TVIVoTipoEmissao::teNormal;
    c.Geral().VersaoDF = TpcnVersaoDF::ve400;
    c.Geral().VersaoQRCode = TpcnVersaoQrCode::veqr200;
    c.Geral().setModeloDF(modeloNFCe(T_NFS) ? TpcnModeloDF::moNFCe : TpcnModeloDF::moNFe);
    c.Geral().CamposFatObrigatorios = false;
    // The schema's own lines name the field to correct: the screen that
    // filled the document shows them, as the counter does.
    c.Geral().ExibirErroSchema = Imprimir || m_preenchido != nullptr;
    c.Geral().RetirarAcentos = true;
    c.Geral().setIdCSC(QString::number(empresa.IDCSC()));
    c.Geral().setCSC(empresa.NRTOKEN());

    const QString base = PastaBase(empresa, T_NFS);
    c.Arquivos().EmissaoPathNFe = true;
    c.Arquivos().SalvarApenasNFeProcessadas = true;
    c.Arquivos().Salvar = true;
    c.Arquivos().PathNFe = juntar(base, u"enviados"_s);
    c.Arquivos().setPathSalvar(juntar(base, u"enviados"_s) + u'/');
    c.Arquivos().PathEvento = juntar(base, u"Contigencia"_s);
    c.Arquivos().PathInu = juntar(base, u"Inutilizados"_s);
    if (!m_terminal.PastaSchemas.isEmpty())
        c.Arquivos().setPathSchemas(m_terminal.PastaSchemas);
    m_componente.NotasFiscais().Clear();

    if (Lerxml && !T_NFS.IDNOTA().trimmed().isEmpty()) {
        const QString chave = T_NFS.IDNOTA().trimmed();
        const QString pastaDoTerminal = modeloNFCe(T_NFS) ? VendrixHome::folder(m_terminal.CaminhoNFC, u"NFC"_s)
                                                          : VendrixHome::folder(m_terminal.CaminhoNFE, u"NFE"_s);
        QString arquivo = T_NFS.XML().trimmed();
        if (arquivo.isEmpty() || !QFileInfo::exists(arquivo))
            arquivo = juntar(juntar(pastaDoTerminal, u"enviados"_s), chave + u"-nfe.xml"_s);
        if (!QFileInfo::exists(arquivo) && modeloNFCe(T_NFS))
            arquivo = juntar(juntar(pastaDoTerminal, u"Contigencia"_s), chave + u"-nfe.xml"_s);
        if (QFileInfo::exists(arquivo)) {
            m_componente.NotasFiscais().Clear();
            m_componente.NotasFiscais().LoadFromFile(arquivo);
            T_NFS.SetXML(arquivo);
        }
    }
}

bool TDMEnvioDeNotaFiscal::EnviarNotaFiscal(int NotaFiscal, bool DescontoItem, bool Imprimir)
{
    Q_UNUSED(DescontoItem);  // accepted for the callers; no field depends on it
    m_preenchido = nullptr;
    return enviar(NotaFiscal, Imprimir);
}

bool TDMEnvioDeNotaFiscal::EnviarNotaPreenchida(int NotaFiscal, const DocumentoPreenchido &documento)
{
    m_preenchido = &documento;
    struct Limpar
    {
        const DocumentoPreenchido *&p;
        ~Limpar() { p = nullptr; }
    } limpar{m_preenchido};
    return enviar(NotaFiscal, false);
}

bool TDMEnvioDeNotaFiscal::enviar(int NotaFiscal, bool Imprimir)
{
    m_resultado = {};
    orm::TSimpleDAO<TT_NFS> dao(orm::TSimpleQuery::New(m_session));
    TT_NFS nota = *dao.Find(NotaFiscal);
    if (nota.AUTOCOD() != NotaFiscal || NotaFiscal <= 0)
        throw Error(u"Nota fiscal %1 não encontrada."_s.arg(NotaFiscal));
    const TT_EMP empresa = empresaDe(nota);
    {
        QSqlQuery q = m_session.exec(u"SELECT STATUS_V FROM T_VENDAS WHERE NRVEN_V = ? AND CDEMP_V = ?"_s,
                                     {nota.NRVEN(), nota.EMPVEN()});
        QString status;
        bool achou = false;
        while (q.next()) {
            achou = true;
            status = q.value(0).toString();
        }
        if (achou && status == u"C"_s)
            throw Error(u"Pedido Cancelado, cancele esta nota e inutilize a numeração!"_s);
    }

    // Pressed again: an authorised invoice is not sent twice, and one issued
    // offline goes out as it was issued, under the same number and key.
    if (nota.ENV() == u"S"_s && !nota.IDNOTA().trimmed().isEmpty()) {
        m_resultado = {DesfechoDoEnvio::Autorizada, EtapaDoEnvio::Enviar, 100, u"Nota fiscal já autorizada."_s, nota.IDNOTA().trimmed()};
        return true;
    }
    if (FormaDaLinha(nota) != TVIVoTipoEmissao::teNormal && !nota.IDNOTA().trimmed().isEmpty())
        return reenviarContingencia(nota, empresa);

    if (!m_preenchido) {
        const QDateTime agora = m_relogio.now();
        nota.SetEMIS(agora);
        nota.SetDTSAI(agora);
        // The exit time the shop's clock shows.
        nota.SetHRSAI(dfe::FusoHorario::NaUF(empresa.ESTEMP(), agora).toString(u"hh:mm"_s));
    }
    ConfigurarVIVoNFe(nota, false, Imprimir);

    vx::nfe::NotaFiscal &documento = m_componente.NotasFiscais().Add();
    try {
        if (m_preenchido && m_preenchido->nfe) {
            documento.AdotarNFe(m_preenchido->nfe);
        } else if (m_preenchido) {
            documento.LerXML(m_preenchido->xml);
        } else {
            OpcoesDaGeracao opcoes;
            opcoes.ambiente = m_componente.Configuracoes().WebServices().Ambiente;
            opcoes.tipoDANFE = modeloNFCe(nota) ? TVIVoTipoImpressao::tiNFCe : TVIVoTipoImpressao::tiRetrato;
            if (Imprimir)
                opcoes.aviso = m_interacao.mostrar;
            GerarNFCe(m_session, nota, m_empresaAtual, m_config.CODCONS(), documento.NFe(), opcoes, m_relogio);
        }
        documento.NFe().Ide.verProc = u"Vendrix"_s;
    } catch (const std::exception &e) {
        return falhou(Passo::Gerar, e, nota, empresa, Imprimir);
    }
    // Written once: the tree generated here is the one signed, stored and sent.
    try {
        documento.GerarParaAssinar();
    } catch (const std::exception &e) {
        return falhou(Passo::GerarXml, e, nota, empresa, Imprimir);
    }
    if (m_preenchido && !m_preenchido->arquivoNaoAssinado.isEmpty())
        gravarNaoAssinado(documento.XMLOriginal(), m_preenchido->arquivoNaoAssinado);
    // A document the writer flagged is a fault of its data, not of the
    // certificate: it stops here with the writer's own lines, which name the
    // field to correct, before the signing would refuse it.
    if (!documento.Alertas.trimmed().isEmpty() && !m_componente.NotasFiscais().Configuracoes.AssinarComAlertas) {
        const Error alertas(TNFeAssinatura::MensagemDosAlertas(
            modeloNFCe(nota) ? 65 : 55, documento.Alertas.split(u"\r\n"_s, Qt::SkipEmptyParts)));
        return falhou(Passo::Validar, alertas, nota, empresa, Imprimir);
    }
    try {
        documento.AssinarGerado();
    } catch (const std::exception &e) {
        return falhou(Passo::Assinar, e, nota, empresa, Imprimir);
    }
    // The signed copy is kept; a copy that cannot be written stops nothing.
    try {
        m_resultado.assinadoGravado = documento.GravarXML({}, juntar(PastaBase(empresa, nota), u"ProcNfe"_s));
    } catch (const std::exception &e) {
        GravaLogDiarioSeguro(u"EnviarNotaFiscal > GravarXML"_s, u"Erro ao gravar o XML assinado"_s, &e);
        m_resultado.assinadoGravado = false;
    }
    try {
        m_componente.NotasFiscais().Validar();
    } catch (const std::exception &e) {
        return falhou(Passo::Validar, e, nota, empresa, Imprimir);
    }
    try {
        // The batch is named by the invoice row: its exchange files
        // (<lote>-env-lot.xml, <lote>-pro-lot.xml) are kept per invoice
        // instead of each send overwriting the last one's.
        m_componente.Enviar(nota.AUTOCOD(), false, true, false);
    } catch (const std::exception &e) {
        return falhou(Passo::Enviar, e, nota, empresa, Imprimir);
    }
    const TResultadoEnvio envio = m_componente.WebServices().UltimoEnvio();
    if (envio.situacao != TResultadoEnvio::Situacao::Autorizado || !documento.Confirmada()) {
        const Error rejeicao(u"Rejeição %1: %2"_s.arg(envio.cStat).arg(envio.xMotivo));
        return falhou(Passo::Enviar, rejeicao, nota, empresa, Imprimir);
    }
    autorizada(documento, nota, empresa, Imprimir);
    return true;
}

void TDMEnvioDeNotaFiscal::mudarDesfecho(ResultadoDoEnvio resultado)
{
    resultado.assinadoGravado = m_resultado.assinadoGravado;
    m_resultado = std::move(resultado);
}

void TDMEnvioDeNotaFiscal::gravarNaoAssinado(const QString &xml, const QString &arquivo)
{
    // A copy for the record: one that cannot be written stops nothing.
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(xml.toUtf8()) < 0 || !f.commit())
        GravaLogDiarioSeguro(u"EnviarNotaFiscal > XML não assinado"_s,
                             u"Erro ao gravar o XML não assinado em %1: %2"_s.arg(arquivo, f.errorString()), nullptr);
}

bool TDMEnvioDeNotaFiscal::falhou(Passo passo, const std::exception &erro, TT_NFS &nota, const TT_EMP &empresa,
                                  bool imprimir)
{
    static const TextosDoPasso textos[] = {
        {u"EnviarNotaFiscal > GerarNFCe", u"Erro ao gerar NFC-e"},
        {u"EnviarNotaFiscal > VIVoNFe1.NotasFiscais.GerarNFe", u"Erro ao gerar NFC-e"},
        {u"EnviarNotaFiscal > VIVoNFe1.NotasFiscais.Assinar", u"Erro ao gerar NFC-e"},
        {u"EnviarNotaFiscal > VIVoNFe1.NotasFiscais.Validar", u"Erro ao validar NFC-e"},
        {u"EnviarNotaFiscal > VIVoNFe1.Enviar", u"Erro ao enviar NFC-e para SEFAZ"},
    };
    const TextosDoPasso &t = textos[int(passo)];
    GravaLogDiarioSeguro(QString::fromUtf16(t.contexto), QString::fromUtf16(t.texto), &erro);
    const TResultadoEnvio envio = m_componente.WebServices().UltimoEnvio();
    // An answer of the authority is shown with its status, as the operator
    // looks it up; anything else with the failure's own text.
    const bool respondeu = passo == Passo::Enviar && envio.situacao == TResultadoEnvio::Situacao::Rejeitado &&
                           envio.cStat > 0;
    const QString mensagem = respondeu ? u"%1 - %2"_s.arg(envio.cStat).arg(envio.xMotivo) : MensagemDe(erro);
    // Shown when the run ends without a document: an authority that did not
    // answer is no error of the cashier's when the NFC-e goes out offline.
    const auto mostrarErro = [&] {
        if (imprimir && m_interacao.mostrar)
            m_interacao.mostrar(u"Erro: "_s + mensagem);
    };
    mudarDesfecho({DesfechoDoEnvio::Erro, passo, 0, mensagem, {}});

    // A document that could not be built, signed or validated is a fault to
    // correct: issuing it offline would only move the refusal to later.
    if (passo != Passo::Enviar || m_componente.NotasFiscais().Count() == 0) {
        mostrarErro();
        m_componente.NotasFiscais().Clear();
        return false;
    }
    NotaFiscal &documento = m_componente.NotasFiscais()[0];
    bool semResposta = false;
    switch (envio.situacao) {
    case TResultadoEnvio::Situacao::NaoAlcancado:
        semResposta = true;
        break;
    case TResultadoEnvio::Situacao::PossivelmenteRecebido:
        // It may have been authorised before the answer was lost: ask first.
        try {
            if (NotaFiscal *adotada = consultarEAdotar(documento.NumID(), nota)) {
                autorizada(*adotada, nota, empresa, imprimir);
                return true;
            }
        } catch (const vx::dfe::EVIVoDFeExceptionTransmissao &) {
        } catch (const std::exception &e) {
            GravaLogDiarioSeguro(u"EnviarNotaFiscal > Consulta"_s, u"Erro ao consultar NFC-e"_s, &e);
        }
        semResposta = true;
        break;
    case TResultadoEnvio::Situacao::Rejeitado:
        if (servicoParalisado(envio.cStat)) {
            semResposta = true;
        } else if (duplicidade(envio.cStat)) {
            try {
                if (NotaFiscal *adotada = consultarEAdotar(documento.NumID(), nota)) {
                    autorizada(*adotada, nota, empresa, imprimir);
                    return true;
                }
            } catch (const std::exception &e) {
                GravaLogDiarioSeguro(u"EnviarNotaFiscal > Consulta"_s, u"Erro ao consultar NFC-e"_s, &e);
            }
            m_resultado.desfecho = DesfechoDoEnvio::Rejeitada;
            m_resultado.cStat = envio.cStat;
            m_resultado.mensagem = envio.xMotivo;
            m_resultado.chave = documento.NumID();
        } else {
            m_resultado.desfecho = DesfechoDoEnvio::Rejeitada;
            m_resultado.cStat = envio.cStat;
            m_resultado.mensagem = envio.xMotivo;
        }
        break;
    default:
        break;
    }
    if (!semResposta || !modeloNFCe(nota)) {
        mostrarErro();
        if (!semResposta) {
            m_componente.NotasFiscais().Clear();
            return false;
        }
    }
    return emitirEmContingencia(documento, nota, empresa, imprimir);
}

NotaFiscal *TDMEnvioDeNotaFiscal::consultarEAdotar(const QString &chave, TT_NFS &nota)
{
    TNFeConsulta &consulta = m_componente.WebServices().Consulta;
    consulta.Clear();
    consulta.setNFeChave(chave);
    const bool processada = consulta.Executar();
    guardarResposta(nota.AUTOCOD(), consulta.cStat());
    if (!processada || !TVIVoNFe::CstatProcessado(consulta.cStat()))
        return nullptr;
    // The consultation joined its protocol to the document of that key.
    for (int i = 0; i < m_componente.NotasFiscais().Count(); ++i) {
        NotaFiscal &d = m_componente.NotasFiscais()[i];
        if (d.NumID() == chave && d.Confirmada())
            return &d;
    }
    return nullptr;
}

void TDMEnvioDeNotaFiscal::gravarAutorizacao(TT_NFS &nota)
{
    // One statement by the row's key: the screen's other columns stay as
    // they were recorded, and the sending time is the server's.
    // Outside the screen (the queue) the observations stay as recorded.
    m_session.command(u"UPDATE T_NFS SET IDNOTA = ?, NRPROTOCOL = ?, NRRECIBO = ?, XML = ?, ENV = 'S', TIPONFE = ?,"
                      " OBSNOTA = ?, OBSNOTA2 = ?, DTENVIO = "_s + m_session.dialect().now() + u" WHERE AUTOCOD = ?"_s,
                      {nota.IDNOTA(), nota.NRPROTOCOL(), nota.NRRECIBO(), nota.XML(), nota.TIPONFE(),
                       m_preenchido ? m_preenchido->obsnota : nota.OBSNOTA(),
                       m_preenchido ? m_preenchido->obsnota2 : nota.OBSNOTA2(), nota.AUTOCOD()});
}

void TDMEnvioDeNotaFiscal::autorizada(NotaFiscal &documento, TT_NFS &nota, const TT_EMP &empresa, bool imprimir)
{
    const TNFe &nfe = documento.NFe();
    const QString chave = nfe.procNFe.chNFe.trimmed().isEmpty() ? documento.NumID() : nfe.procNFe.chNFe.trimmed();
    const QString enviados = juntar(PastaBase(empresa, nota), u"enviados"_s);
    // The file first: a row that says authorised always names a file.
    documento.GravarXML(chave + u"-nfe.xml"_s, enviados);
    nota.SetIDNOTA(chave);
    nota.SetNRPROTOCOL(nfe.procNFe.nProt);
    nota.SetNRRECIBO(m_componente.WebServices().Enviar.Recibo());
    nota.SetENV(u"S"_s);
    nota.SetTIPONFE(tipoDeEmissao(nfe.Ide.tpEmis));
    nota.SetXML(juntar(enviados, chave + u"-nfe.xml"_s));
    // The screen's document, and an NF-e the queue settles later, change
    // only what the authorisation gives.
    if (m_preenchido || (!modeloNFCe(nota) && FormaDaLinha(nota) != TVIVoTipoEmissao::teNormal))
        gravarAutorizacao(nota);
    else
        orm::TSimpleDAO<TT_NFS>(orm::TSimpleQuery::New(m_session)).Update(nota);
    guardarResposta(nota.AUTOCOD(), nfe.procNFe.cStat);
    mudarDesfecho({DesfechoDoEnvio::Autorizada, EtapaDoEnvio::Enviar, nfe.procNFe.cStat, nfe.procNFe.xMotivo, chave});

    if (imprimir && m_interacao.perguntar && m_interacao.perguntar(u"Deseja imprimir a guia do NFC-e?"_s)) {
        try {
            imprimirGuia(documento, nota);
        } catch (const std::exception &e) {
            // The authorisation is stored; a failed print is only logged.
            GravaLogDiarioSeguro(u"EnviarNotaFiscal > Imprimir"_s, u"Erro ao imprimir a guia do NFC-e"_s, &e);
        }
    }
    if (imprimir && m_interacao.gerarPdf) {
        try {
            m_interacao.gerarPdf(documento, enviados);
        } catch (const std::exception &e) {
            GravaLogDiarioSeguro(u"GerarPdfDaNFCe"_s, u"Erro ao gerar o PDF da NFC-e"_s, &e);
        }
    }
    m_componente.NotasFiscais().Clear();
}

bool TDMEnvioDeNotaFiscal::emitirEmContingencia(NotaFiscal &documento, TT_NFS &nota, const TT_EMP &empresa,
                                                bool imprimir)
{
    // An authority whose certificate we refused did not fail to answer: the
    // operator reads that the secure connection was refused, and why.
    const bool recusada = m_componente.WebServices().UltimoEnvio().certificadoDoServidorRecusado;
    if (!modeloNFCe(nota) && m_preenchido)
        return emitirNFeEmContingencia(documento, nota, empresa);
    if (!modeloNFCe(nota)) {
        // Offline issue exists only for the NFC-e; an NF-e waits to be sent again.
        m_resultado.desfecho = DesfechoDoEnvio::Erro;
        m_resultado.mensagem =
            recusada ? u"A comunicação com a SEFAZ foi recusada e a NF-e não foi autorizada: %1"_s.arg(
                           m_resultado.mensagem)
                     : u"A SEFAZ não respondeu e a NF-e não foi autorizada: envie-a novamente."_s;
        if (imprimir && m_interacao.mostrar)
            m_interacao.mostrar(m_resultado.mensagem);
        m_componente.NotasFiscais().Clear();
        return false;
    }
    const QString motivo = m_resultado.mensagem;
    const QString normal = documento.NumID();
    try {
        refazerEmContingencia(documento, TVIVoTipoEmissao::teOffLine,
                              u"Falha na comunicacao com a SEFAZ, NFC-e emitida em contingencia off-line"_s);
        const QString pasta = PastaDeContingencia(empresa, nota);
        const QString chave = documento.NumID();
        documento.GravarXML(chave + u"-nfe.xml"_s, pasta);
        guardarNormalPendente(empresa, nota, normal);
        nota.SetIDNOTA(chave);
        nota.SetXML(juntar(pasta, chave + u"-nfe.xml"_s));
        nota.SetTIPONFE(9);
        nota.SetENV(u"N"_s);
        orm::TSimpleDAO<TT_NFS>(orm::TSimpleQuery::New(m_session)).Update(nota);
        mudarDesfecho({DesfechoDoEnvio::Contingencia, EtapaDoEnvio::Enviar, m_resultado.cStat, motivo, chave});
    } catch (const std::exception &e) {
        GravaLogDiarioSeguro(u"EnviarNotaFiscal > Contingencia"_s, u"Erro ao emitir NFC-e em contingência"_s, &e);
        mudarDesfecho({DesfechoDoEnvio::Erro, EtapaDoEnvio::Enviar, 0, MensagemDe(e), {}});
        if (imprimir && m_interacao.mostrar)
            m_interacao.mostrar(u"Erro: "_s + motivo + u"\nA NFC-e também não pôde ser emitida em contingência: "_s +
                                MensagemDe(e));
        m_componente.NotasFiscais().Clear();
        return false;
    }
    if (imprimir && m_interacao.mostrar && recusada)
        m_interacao.mostrar(u"A comunicação com a SEFAZ foi recusada: %1\nA NFC-e %2 foi emitida em contingência e "
                            "será transmitida quando o certificado da SEFAZ for aceito."_s.arg(motivo).arg(nota.NUMNF()));
    else if (imprimir && m_interacao.mostrar)
        m_interacao.mostrar(u"A SEFAZ não respondeu (%1).\nA NFC-e %2 foi emitida em contingência e será transmitida "
                            "assim que a comunicação voltar."_s.arg(motivo).arg(nota.NUMNF()));
    if (empresa.PDVMODOFICHA() != u"S"_s && imprimir && m_interacao.perguntar &&
        m_interacao.perguntar(u"Deseja imprimir a guia do NFC-e em contingência?"_s)) {
        try {
            imprimirGuia(documento, nota);
        } catch (const std::exception &e) {
            if (m_interacao.mostrar)
                m_interacao.mostrar(u"Erro: "_s + MensagemDe(e));
        }
    }
    m_componente.NotasFiscais().Clear();
    return false;
}

void TDMEnvioDeNotaFiscal::refazerEmContingencia(NotaFiscal &documento, TVIVoTipoEmissao forma,
                                                 const QString &justificativa)
{
    // The emission form is part of the key: the document gets a new one,
    // signed and validated again.
    TNFe &nfe = documento.NFe();
    nfe.Ide.tpEmis = forma;
    nfe.Ide.dhCont = m_relogio.now();
    nfe.Ide.xJust = justificativa;
    nfe.procNFe = {};
    nfe.signature = {};
    nfe.infNFeSupl = {};
    nfe.infNFe.ID.clear();
    documento.setXMLOriginal({});
    documento.setXMLAssinado({});
    documento.Assinar();
    documento.Validar();
}

bool TDMEnvioDeNotaFiscal::emitirNFeEmContingencia(NotaFiscal &documento, TT_NFS &nota, const TT_EMP &empresa)
{
    // The NF-e has no offline form: the document is made anew in the
    // contingency form chosen, which is part of its key, and waits in
    // "Contigencia" for a later send.
    const QString motivo = m_resultado.mensagem;
    const int cStat = m_resultado.cStat;
    const QString normal = documento.NumID();
    try {
        refazerEmContingencia(documento, m_preenchido->contingencia,
                              u"Falha na comunicacao com a SEFAZ, NF-e emitida em contingencia"_s);
        const TNFe &nfe = documento.NFe();
        const QString pasta = PastaDeContingencia(empresa, nota);
        const QString chave = documento.NumID();
        if (!documento.GravarXML(chave + u"-nfe.xml"_s, pasta))
            throw Error(u"Não foi possível gravar o XML em contingência em %1."_s.arg(pasta));
        guardarNormalPendente(empresa, nota, normal);
        m_session.command(u"UPDATE T_NFS SET IDNOTA = ?, XML = ?, TIPONFE = ?, ENV = 'N' WHERE AUTOCOD = ?"_s,
                          {chave, juntar(pasta, chave + u"-nfe.xml"_s), tipoDeEmissao(nfe.Ide.tpEmis), nota.AUTOCOD()});
        nota.SetIDNOTA(chave);
        nota.SetXML(juntar(pasta, chave + u"-nfe.xml"_s));
        nota.SetTIPONFE(tipoDeEmissao(nfe.Ide.tpEmis));
        mudarDesfecho({DesfechoDoEnvio::Contingencia, EtapaDoEnvio::Enviar, cStat, motivo, chave});
    } catch (const std::exception &e) {
        GravaLogDiarioSeguro(u"EnviarNotaFiscal > Contingencia"_s, u"Erro ao emitir NF-e em contingência"_s, &e);
        // Why it was not sent, and that it was not issued offline either.
        mudarDesfecho({DesfechoDoEnvio::Erro, EtapaDoEnvio::Enviar, cStat,
                       motivo + u"\nA NF-e também não pôde ser emitida em contingência: "_s + MensagemDe(e), {}});
        m_componente.NotasFiscais().Clear();
        return false;
    }
    // The document stays in the list: the screen prints it.
    return false;
}

bool TDMEnvioDeNotaFiscal::reenviarContingencia(TT_NFS &nota, const TT_EMP &empresa)
{
    ConfigurarVIVoNFe(nota, false, false);
    TNotasFiscais &notas = m_componente.NotasFiscais();
    const QString chave = nota.IDNOTA().trimmed();
    m_resultado = {DesfechoDoEnvio::Contingencia, EtapaDoEnvio::Enviar, 0, {}, chave};

    // A time-out may have left the document authorised under its normal
    // key: that one is asked for first, and adopted when it was.
    const QString normal = ChaveNormalDe(chave);
    QString arquivoNormal = ArquivoDaNormalPendente(empresa, nota, normal);
    // Documents issued before the normal copy was set aside left it among
    // the signed ones.
    if (!QFileInfo::exists(arquivoNormal))
        arquivoNormal = juntar(juntar(PastaBase(empresa, nota), u"ProcNfe"_s), normal + u"-nfe.xml"_s);
    // Once one of the two is authorised the normal copy set aside has
    // nothing more to tell: the authorised document is in "enviados".
    auto resolvida = [&](NotaFiscal &documento) {
        autorizada(documento, nota, empresa, false);
        QFile::remove(ArquivoDaNormalPendente(empresa, nota, normal));
        return true;
    };
    if (!normal.isEmpty() && QFileInfo::exists(arquivoNormal)) {
        notas.Clear();
        notas.LoadFromFile(arquivoNormal);
        try {
            if (NotaFiscal *adotada = consultarEAdotar(normal, nota))
                return resolvida(*adotada);
        } catch (const vx::dfe::EVIVoDFeExceptionTransmissao &e) {
            m_resultado.mensagem = e.message();
            notas.Clear();
            return false;
        }
    }

    notas.Clear();
    if (!notas.LoadFromFile(nota.XML().trimmed())) {
        m_resultado = {DesfechoDoEnvio::Erro, EtapaDoEnvio::Enviar, 0, u"Arquivo do documento em contingência não encontrado: %1"_s.arg(nota.XML()), chave};
        return false;
    }
    try {
        m_componente.Enviar(nota.AUTOCOD(), false, true, false);
        if (notas[0].Confirmada())
            return resolvida(notas[0]);
    } catch (const std::exception &e) {
        m_resultado.mensagem = MensagemDe(e);
    }
    const TResultadoEnvio envio = m_componente.WebServices().UltimoEnvio();
    guardarResposta(nota.AUTOCOD(), envio.cStat);
    m_resultado.cStat = envio.cStat;
    if (envio.situacao == TResultadoEnvio::Situacao::Rejeitado && duplicidade(envio.cStat)) {
        // 204: this very document was authorised before; 539: the normal one was.
        const QString autorizadaChave = envio.cStat == 204 ? chave : normal;
        const QString arquivo = envio.cStat == 204 ? nota.XML().trimmed() : arquivoNormal;
        notas.Clear();
        if (QFileInfo::exists(arquivo) && notas.LoadFromFile(arquivo)) {
            try {
                if (NotaFiscal *adotada = consultarEAdotar(autorizadaChave, nota))
                    return resolvida(*adotada);
            } catch (const std::exception &e) {
                m_resultado.mensagem = MensagemDe(e);
            }
        }
    }
    if (envio.situacao == TResultadoEnvio::Situacao::Rejeitado && !servicoParalisado(envio.cStat) &&
        !duplicidade(envio.cStat))
        m_resultado.desfecho = DesfechoDoEnvio::Rejeitada;
    notas.Clear();
    return false;
}

void TDMEnvioDeNotaFiscal::imprimirGuia(NotaFiscal &documento, const TT_NFS &nota)
{
    if (m_terminal.DanfePor != 0 && m_interacao.imprimirNaImpressora)
        m_interacao.imprimirNaImpressora(documento, nota);
    else if (m_interacao.imprimirRelatorio)
        m_interacao.imprimirRelatorio(documento, nota);
}

void TDMEnvioDeNotaFiscal::guardarResposta(int autocod, int cStat)
{
    m_session.command(u"UPDATE T_NFS SET CODERRO = ? WHERE AUTOCOD = ?"_s, {cStat, autocod});
}

QList<NotaEmContingencia> TDMEnvioDeNotaFiscal::Pendentes(DocumentosEmContingencia documentos)
{
    QList<NotaEmContingencia> lista;
    // Only a row that names its document: one still waiting for its
    // contingency file is the screen's to finish.
    const QString formas = documentos == DocumentosEmContingencia::NFCe
                               ? u"TIPONFE = 9"_s
                               : u"TIPONFE IN (5, 6, 7) AND TRIM(MODELO) = '55' AND TRIM(COALESCE(IDNOTA, '')) <> ''"_s;
    QSqlQuery q = m_session.exec(u"SELECT AUTOCOD, NUMNF, IDNOTA, EMIS, CODERRO FROM T_NFS WHERE "_s + formas
                                 + u" AND COALESCE(ENV, 'N') <> 'S' AND COALESCE(ST, 'A') <> 'C' ORDER BY AUTOCOD"_s);
    while (q.next())
        lista.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString().trimmed(),
                      q.value(3).toDateTime(), q.value(4).toInt()});
    return lista;
}

int TDMEnvioDeNotaFiscal::ReenviarPendentes(DocumentosEmContingencia documentos, QList<int> *linhas)
{
    int autorizadas = 0;
    for (const NotaEmContingencia &p : Pendentes(documentos)) {
        TT_NFS nota = *orm::TSimpleDAO<TT_NFS>(orm::TSimpleQuery::New(m_session)).Find(p.autocod);
        try {
            if (reenviarContingencia(nota, empresaDe(nota))) {
                ++autorizadas;
                if (linhas)
                    *linhas << p.autocod;
            }
        } catch (const std::exception &e) {
            GravaLogDiarioSeguro(u"ReenviarPendentes"_s, u"Erro ao reenviar documento em contingência"_s, &e);
        }
    }
    return autorizadas;
}

} // namespace vx::nfe
