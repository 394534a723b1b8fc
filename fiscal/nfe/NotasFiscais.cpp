#include "fiscal/nfe/NotasFiscais.h"

#include "fiscal/dfe/TextoXml.h"

#include "core/util/TextFold.h"

#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/dfe/crypto/AssinadorXml.h"
#include "fiscal/dfe/crypto/Certificado.h"
#include "fiscal/dfe/crypto/ValidadorSchema.h"
#include "fiscal/dfe/xml/TextoDoArquivo.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfe/codes/NFeErrors.h"
#include "fiscal/nfe/model/ImpressaoDANFe.h"
#include "fiscal/nfe/model/NFe.h"
#include "fiscal/nfe/xml/NFeAssinatura.h"
#include "fiscal/nfe/xml/NFeXmlReader.h"
#include "fiscal/nfe/xml/NFeXmlWriter.h"

#include <QScopeGuard>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>


namespace vx::nfe {

using namespace Qt::StringLiterals;

namespace {

bool ehDocumento(const QString &localName)
{
    return localName == u"NFe" || localName == u"nfeProc" || localName == u"procNFe";
}

// The documents of a text: every NFe, nfeProc or procNFe element, found by the
// parser; a batch element (enviNFe and the like) is searched inside.
void documentos(const TVIVoXmlNode *n, QStringList &out)
{
    for (const TVIVoXmlNode *c : n->Elements()) {
        const QString name = c->LocalName();
        if (ehDocumento(name))
            out << c->OuterXml();
        else
            documentos(c, out);
    }
}

} // namespace

// ------------------------------------------------------------------ NotaFiscal

NotaFiscal::NotaFiscal(TNotasFiscais &lista)
    : m_lista(lista), m_nfe(std::make_shared<TNFe>()), m_leitor(std::make_unique<TNFeXmlReader>(m_nfe.get())),
      m_escritor(std::make_unique<TNFeXmlWriter>(*m_nfe, lista.Configuracoes.Escrita))
{
    aplicarPadroes();
}

NotaFiscal::~NotaFiscal() = default;

void NotaFiscal::aplicarPadroes()
{
    TNFe &n = *m_nfe;
    const auto &cfg = m_lista.Configuracoes;
    n.Ide.tpNF = TTipoNFe::tnSaida;
    n.Ide.indPag = TpcnIndicadorPagamento::ipVista;
    n.Ide.verProc = u"VIVoNFe"_s;
    n.Emit.EnderEmit.xPais = u"BRASIL"_s;
    n.Emit.EnderEmit.cPais = 1058;
    n.Emit.EnderEmit.nro = u"SEM NUMERO"_s;
    n.Dest.EnderDest.xPais = u"BRASIL"_s;
    n.Dest.EnderDest.cPais = 1058;
    n.Ide.modelo = ModeloDFToStr(cfg.ModeloDF).toInt();
    n.infNFe.Versao = VersaoDFToDbl(cfg.VersaoDF);
    n.Ide.tpAmb = cfg.Ambiente;
    n.Ide.tpEmis = cfg.FormaEmissao;
    if (m_lista.DANFE)
        n.Ide.tpImp = m_lista.DANFE->TipoDANFE();
}

void NotaFiscal::setXMLOriginal(const QString &xml)
{
    m_arvoreDoOriginal = false;
    m_assinadoComoGerado = false;
    m_geradoParaAssinar = false;
    m_xmlOriginal = NormalizarXmlUtf8(xml);
    m_xmlAssinado = XmlEstaAssinado(m_xmlOriginal) ? m_xmlOriginal : QString();
}

bool NotaFiscal::Confirmada() const { return cStat() == 100 || cStat() == 150; }
bool NotaFiscal::Processada() const { return Confirmada(); }
int NotaFiscal::cStat() const { return m_nfe->procNFe.cStat; }
QString NotaFiscal::Msg() const { return m_nfe->procNFe.xMotivo; }

QString NotaFiscal::NumID() const
{
    return TextFold::digitsOnly(m_nfe->infNFe.ID);
}

namespace {
// The serialised document as the list keeps it: with the UTF-8 declaration
// and no line break after the root, so a loaded copy equals it.
QString textoDoEscritor(TNFeXmlWriter &escritor)
{
    QByteArray bytes = TNFeAssinatura::Xml(escritor);
    while (bytes.endsWith('\n') || bytes.endsWith('\r'))
        bytes.chop(1);
    return QString::fromUtf8(bytes);
}
} // namespace

QString NotaFiscal::XMLAssinado()
{
    if (m_xmlAssinado.isEmpty())
        Assinar();
    return m_xmlAssinado;
}

QString NotaFiscal::GerarXML()
{
    gerar();
    // Signing again sets the texts itself.
    if (!manterAssinaturaVerdadeira())
        setXMLOriginal(textoDoEscritor(*m_escritor));
    return m_xmlOriginal;
}

bool NotaFiscal::certificadoDoEmitente() const
{
    const auto &cert = m_lista.Configuracoes.Certificado;
    if (!cert || cert->validoAte() < QDateTime::currentDateTimeUtc())
        return false;
    const QString emitente = TextFold::digitsOnly(m_nfe->Emit.CNPJCPF), titular = cert->cnpj();
    return emitente.size() == 14 ? titular.size() == 14 && titular.left(8) == emitente.left(8) : titular == emitente;
}

bool NotaFiscal::manterAssinaturaVerdadeira()
{
    if (m_nfe->signature.DigestValue.isEmpty())
        return false;
    // The generated text is checked as anyone would check it: parsed and
    // verified. The writer's own tree is not, since its elements take their
    // namespace from the text only once it is written.
    bool verdadeira = false;
    try {
        TVIVoXmlDocument escrito;
        escrito.LoadFromBytes(TNFeAssinatura::Xml(*m_escritor));
        TVIVoXmlNode *root = escrito.Root();
        TVIVoXmlNode *nfe = root->LocalName() == u"NFe" ? root : root->Childrens().FindAnyNs(u"NFe"_s);
        TVIVoXmlNode *sig = nfe ? nfe->Childrens().FindAnyNs(u"Signature"_s) : nullptr;
        verdadeira = sig && AssinadorXml::verificar(escrito.handle(), sig->handle(), u"infNFe"_s).valida;
    } catch (const EVIVoException &) {
        verdadeira = false;
    }
    if (verdadeira)
        return false;
    // The protocol named the old digest: it goes with the signature.
    m_nfe->signature.Clear();
    m_nfe->procNFe = TProcNFe();
    if (certificadoDoEmitente()) {
        // Generating never raises for content: a document that cannot be
        // signed (alerts, say) is left as generated, without signature.
        try {
            Assinar();
        } catch (const EVIVoException &) {
        }
        return true;
    }
    gerar();
    return false;
}

void NotaFiscal::gerar()
{
    const auto &cfg = m_lista.Configuracoes;
    const QString idAnterior = m_nfe->infNFe.ID;
    m_escritor->IdCSRT = cfg.IdCSRT;
    m_escritor->CSRT = cfg.CSRT;
    m_assinadoComoGerado = false;
    m_geradoParaAssinar = false;
    ++m_lista.m_geracoes;
    m_escritor->GerarXml();
    if (!NomeArq.isEmpty() && m_nfe->infNFe.ID != idAnterior)
        NomeArq = CalcularNomeArquivoCompleto({}, QFileInfo(NomeArq).path());
    Alertas.clear();
    for (const QString &a : m_escritor->ListaDeAlertas())
        Alertas += a + u"\r\n"_s;
}

void NotaFiscal::verificarCNPJCertificado(const CertificadoA1 &certificado) const
{
    QString doc;
    for (QChar c : m_nfe->Emit.CNPJCPF)
        if (c.isDigit())
            doc += c;
    const QString cert = certificado.cnpj();
    if (doc.size() != 14 || cert.size() != 14)
        return;
    if (!ValidarCNPJ(doc))
        throw EVIVoDFeException(u"Erro CNPJ Documento: CNPJ %1 inválido."_s.arg(doc));
    if (doc.left(8) != cert.left(8))
        throw EVIVoDFeException(u"O CNPJ do Documento é diferente do CNPJ do Certificado Digital"_s);
}

std::shared_ptr<const CertificadoA1> NotaFiscal::certificadoParaAssinar() const
{
    const auto &cfg = m_lista.Configuracoes;
    const std::shared_ptr<const CertificadoA1> certificado =
        cfg.Certificado ? cfg.Certificado : cfg.FonteDoCertificado ? cfg.FonteDoCertificado() : nullptr;
    if (!certificado)
        throw EVIVoDFeException(u"Certificado digital não informado: configure o certificado A1 da empresa para assinar."_s);
    certificado->verificarValidade();
    verificarCNPJCertificado(*certificado);
    return certificado;
}

void NotaFiscal::Assinar()
{
    const std::shared_ptr<const CertificadoA1> certificado = certificadoParaAssinar();
    // The document is generated once (alerts and file name as in GerarXML)
    // and that very tree is signed: nothing is generated or rebuilt after.
    m_nfe->signature.Clear();
    gerar();
    assinarArvore(*certificado);
}

void NotaFiscal::GerarParaAssinar()
{
    m_nfe->signature.Clear();
    gerar();
    setXMLOriginal(textoDoEscritor(*m_escritor));
    m_geradoParaAssinar = true;
}

void NotaFiscal::AssinarGerado()
{
    if (!m_geradoParaAssinar)
        throw EVIVoNFeException(u"O documento não foi gerado para ser assinado."_s);
    assinarArvore(*certificadoParaAssinar());
}

void NotaFiscal::assinarArvore(const CertificadoA1 &certificado)
{
    const auto &cfg = m_lista.Configuracoes;
    m_geradoParaAssinar = false;
    try {
        TNFeAssinatura::AssinarGerado(*m_escritor, certificado, cfg.AssinarComAlertas);
        // The QR code of an NFC-e is not covered by the signature: it goes into
        // the signed tree before Signature, so the signed part stays as signed
        // (an offline QR code even needs the digest that signing made).
        if (m_nfe->Ide.modelo == 65) {
            const TConfiguracaoQRCodeNFCe qr = cfg.QRCodeDoDocumento ? cfg.QRCodeDoDocumento(*m_nfe) : cfg.QRCode;
            m_nfe->infNFeSupl.qrCode = TQRCodeNFCe::Gerar(*m_nfe, qr);
            if (m_nfe->infNFe.Versao >= 4.0) {
                if (qr.URLConsultaNFCe.trimmed().isEmpty())
                    throw EVIVoNFeException(
                        u"Endereço de consulta da NFC-e não configurado para a UF e o ambiente do emitente."_s);
                m_nfe->infNFeSupl.urlChave = qr.URLConsultaNFCe.trimmed();
            }
            TNFeAssinatura::InserirInfNFeSupl(*m_escritor);
        }
    } catch (...) {
        // A refused signing leaves the document as generated, unsigned.
        TNFeAssinatura::RemoverAssinatura(*m_escritor);
        setXMLOriginal(textoDoEscritor(*m_escritor));
        throw;
    }
    const QString assinado = textoDoEscritor(*m_escritor);
    m_xmlOriginal = NormalizarXmlUtf8(assinado);
    m_xmlAssinado = m_xmlOriginal;
    m_assinadoComoGerado = true;
    if (cfg.Salvar && !cfg.SalvarApenasNFeProcessadas)
        gravarAssinado();
}

void NotaFiscal::AdotarNFe(std::shared_ptr<TNFe> nfe)
{
    if (!nfe)
        throw EVIVoNFeException(u"Documento não informado."_s);
    m_nfe = std::move(nfe);
    m_leitor = std::make_unique<TNFeXmlReader>(m_nfe.get());
    m_escritor = std::make_unique<TNFeXmlWriter>(*m_nfe, m_lista.Configuracoes.Escrita);
    setXMLOriginal({});
}

std::shared_ptr<TNFe> NotaFiscal::EntregarNFe()
{
    std::shared_ptr<TNFe> entregue = std::move(m_nfe);
    m_nfe = std::make_shared<TNFe>();
    m_leitor = std::make_unique<TNFeXmlReader>(m_nfe.get());
    m_escritor = std::make_unique<TNFeXmlWriter>(*m_nfe, m_lista.Configuracoes.Escrita);
    aplicarPadroes();
    setXMLOriginal({});
    return entregue;
}

void NotaFiscal::gravarAssinado()
{
    // The computed name is not kept in NomeArq: only saving on request does that.
    const QString nome = NomeArq.isEmpty() ? CalcularNomeArquivoCompleto() : NomeArq;
    const QFileInfo fi(nome);
    if (!QDir().mkpath(fi.absolutePath()))
        throw EVIVoNFeException(u"Erro ao salvar. Não foi possível criar a pasta %1"_s.arg(fi.absolutePath()));
    QSaveFile f(nome);
    QByteArray bytes = m_xmlAssinado.toUtf8();
    bytes.replace("<-><->", "");
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw EVIVoNFeException(u"Erro ao salvar. "_s + f.errorString());
}

IImpressaoDANFe &NotaFiscal::danfe() const
{
    if (!m_lista.DANFE)
        throw EVIVoNFeException(u"Componente DA"_s +
                                ModeloDFToPrefixo(m_nfe->Ide.modelo == 65 ? TpcnModeloDF::moNFCe : TpcnModeloDF::moNFe) +
                                u" não associado."_s);
    return *m_lista.DANFE;
}

void NotaFiscal::Imprimir()
{
    danfe().ImprimirDANFE(m_nfe.get());
}

void NotaFiscal::ImprimirPDF()
{
    danfe().ImprimirDANFEPDF(m_nfe.get());
}

void NotaFiscal::EnviarEmail(const QString &sPara, const QString &sAssunto, const QStringList &sMensagem,
                             bool EnviaPDF, const QStringList &sCC, const QStringList &Anexos,
                             const QStringList &sReplyTo, bool ManterPDFSalvo, const QStringList &sBCC)
{
    if (!m_lista.Correio)
        throw EVIVoNFeException(u"Componente VIVoMail não associado"_s);
    QStringList anexos = Anexos;
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    GravarStream(stream);
    QString pdf;
    const auto apagarPdf = qScopeGuard([&] {
        if (!pdf.isEmpty() && !ManterPDFSalvo)
            QFile::remove(pdf);
    });
    if (EnviaPDF && m_lista.DANFE) {
        m_lista.DANFE->ImprimirDANFEPDF(m_nfe.get());
        pdf = m_lista.DANFE->ArquivoPDF().trimmed();
        if (!pdf.isEmpty())
            anexos << pdf;
    }
    m_lista.Correio(vx::dfe::TMensagemDFe{sPara, sAssunto, sMensagem, sCC, anexos, stream.data(),
                                          NumID() + u"-nfe.xml"_s, sReplyTo, sBCC});
}

bool NotaFiscal::LerXML(const QString &xml)
{
    setXMLOriginal(xml);
    m_leitor->Arquivo = m_xmlOriginal;
    const bool ok = m_leitor->LerXml();
    m_arvoreDoOriginal = true;
    return ok;
}

bool NotaFiscal::LerDocumento(const QByteArray &bytes, const QString &texto, bool bytesDecodificados)
{
    setXMLOriginal(texto);
    m_leitor->Arquivo = m_xmlOriginal;
    const XmlParseLimits limites = XmlParseLimits::documentoFiscal();
    if (bytesDecodificados)
        m_leitor->Document().LoadFromXml(texto, limites);
    else
        m_leitor->Document().LoadFromBytes(bytes, limites);
    const bool ok = m_leitor->LerDocumento();
    m_arvoreDoOriginal = true;
    return ok;
}

const QList<TNFeProblemaLeitura> &NotaFiscal::ProblemasLeitura() const { return m_leitor->Problemas(); }

TVerificacaoNFe NotaFiscal::VerificarImportacao() const
{
    const auto &cfg = m_lista.Configuracoes;
    if (m_arvoreDoOriginal && m_leitor->Document().Root())
        return VerificadorNFe::verificar(m_leitor->Document(), *m_nfe, cfg.PathSchemas, cfg.ArquivoRaizesICPBrasil);
    return VerificadorNFe::verificar(m_xmlOriginal, *m_nfe, cfg.PathSchemas, cfg.ArquivoRaizesICPBrasil);
}

namespace {
// A text that is one line holding the declaration and the NFe element in its
// namespace at the root, as the writer makes it: the group ExtrairGrupoDFe
// would take out is the whole document, and its faults fall on the same
// (only) line.
bool eOProprioGrupoNFe(const QString &texto)
{
    static constexpr QLatin1StringView Inicio(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
    if (!texto.startsWith(Inicio) || texto.size() <= Inicio.size())
        return false;
    const QChar depois = texto.at(Inicio.size());
    return (depois == u'>' || depois == u' ') && !texto.contains(u'\n') && !texto.contains(u'\r');
}
} // namespace

bool NotaFiscal::arvoreAssinadaValida(const QString &schema)
{
    if (!m_assinadoComoGerado || m_xmlAssinado.isEmpty())
        return false;
    TVIVoXmlDocument &doc = m_escritor->Document();
    TVIVoXmlNode *raiz = doc.Root();
    if (!raiz || raiz->LocalName() != u"NFe" ||
        raiz->NamespaceUri() != QLatin1StringView(NFeNamespace) || !PrepararArvoreComoOTexto(raiz))
        return false;
    QString msg;
    return ValidadorSchema::validar(doc.handle(), schema, msg);
}

void NotaFiscal::Validar()
{
    // The signed text this document's own signing has just written is its
    // writer's tree written out: that tree is judged as it stands, with no
    // text parsed. Only when it fails is the text parsed and judged, so that
    // the faults are told with their lines as always.
    if (m_assinadoComoGerado && !m_lista.Configuracoes.PathSchemas.isEmpty()) {
        const QString schema = QDir(m_lista.Configuracoes.PathSchemas).filePath(u"nfe_v4.00.xsd"_s);
        if (QFileInfo::exists(schema) && arvoreAssinadaValida(schema))
            return;
    }
    const QString texto = m_xmlAssinado.isEmpty() ? m_xmlOriginal : m_xmlAssinado;
    QString msg;
    bool ok = false;
    // The text as this program writes it is the NFe group itself: validated
    // as it is, parsed once, instead of the group being parsed, copied and
    // written out again first.
    const bool soOGrupo = eOProprioGrupoNFe(texto);
    const QString grupo = soOGrupo || texto.isEmpty()
                              ? QString()
                              : ExtrairGrupoDFe(texto, u"NFe"_s, u"http://www.portalfiscal.inf.br/nfe"_s);
    if (!soOGrupo && grupo.isEmpty()) {
        msg = u"NFe não encontrada no XML"_s;
    } else {
        const QString schema = QDir(m_lista.Configuracoes.PathSchemas).filePath(u"nfe_v4.00.xsd"_s);
        if (m_lista.Configuracoes.PathSchemas.isEmpty())
            throw EVIVoDFeException(u"Arquivo de Schema não especificado"_s);
        if (!QFileInfo::exists(schema))
            throw EVIVoDFeException(u"Arquivo \r\n%1\r\nNão encontrado"_s.arg(schema));
        ok = ValidadorSchema::validarTexto(soOGrupo ? texto.toUtf8() : grupo.toUtf8(), schema, msg);
    }
    if (ok)
        return;
    ErroValidacao = u"Falha na validação dos dados da nota: "_s + QString::number(m_nfe->Ide.nNF) + u"\r\n"_s + Alertas;
    ErroValidacaoCompleto = ErroValidacao + u"\r\n"_s + msg;
    throw EVIVoNFeException(m_lista.Configuracoes.ExibirErroSchema ? ErroValidacaoCompleto : ErroValidacao);
}

QString NotaFiscal::CalcularNomeArquivoCompleto(const QString &nomeArquivo, const QString &pathArquivo) const
{
    QString nome = nomeArquivo;
    if (nome.isEmpty()) {
        if (NumID().isEmpty())
            throw EVIVoNFeException(u"ID Inválido. Impossível Salvar XML"_s);
        nome = NumID() + u"-nfe.xml"_s;
    }
    if (nome.contains(u'/') || nome.contains(u'\\'))
        return nome;
    QString path = pathArquivo.trimmed();
    if (path.isEmpty())
        path = m_lista.Configuracoes.PathNFe.trimmed();
    if (!path.isEmpty() && !path.endsWith(u'/') && !path.endsWith(u'\\'))
        path += u'/';
    return path + nome;
}

bool NotaFiscal::GravarXML(const QString &nomeArquivo, const QString &pathArquivo)
{
    if (m_xmlOriginal.isEmpty())
        GerarXML();
    NomeArq = CalcularNomeArquivoCompleto(nomeArquivo, pathArquivo);
    const QFileInfo fi(NomeArq);
    if (!QDir().mkpath(fi.absolutePath()))
        throw EVIVoNFeException(u"Erro ao salvar. Não foi possível criar a pasta %1"_s.arg(fi.absolutePath()));
    QSaveFile f(NomeArq);
    QByteArray bytes = NormalizarXmlUtf8(m_xmlOriginal).toUtf8();
    bytes.replace("<-><->", "");
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw EVIVoNFeException(u"Erro ao salvar. "_s + f.errorString());
    return true;
}

bool NotaFiscal::GravarStream(QIODevice &stream)
{
    if (m_xmlOriginal.isEmpty())
        GerarXML();
    // The stream holds this document only: what it held before is dropped.
    if (auto *buffer = qobject_cast<QBuffer *>(&stream)) {
        buffer->buffer().clear();
        buffer->seek(0);
    } else if (auto *file = qobject_cast<QFileDevice *>(&stream)) {
        if (!file->resize(0))
            throw EVIVoNFeException(u"Erro ao salvar. "_s + file->errorString());
        file->seek(0);
    }
    const QByteArray bytes = m_xmlOriginal.toUtf8();
    return stream.write(bytes) == bytes.size();
}

// --------------------------------------------------------------- TNotasFiscais

NotaFiscal &TNotasFiscais::Add()
{
    m_items.push_back(std::make_unique<NotaFiscal>(*this));
    return *m_items.back();
}

void TNotasFiscais::GerarNFe()
{
    for (auto &n : m_items)
        n->GerarXML();
}

void TNotasFiscais::Assinar()
{
    for (auto &n : m_items)
        n->Assinar();
}

void TNotasFiscais::AssinarPendentes()
{
    for (auto &n : m_items)
        if (!n->AssinadoComoGerado())
            n->Assinar();
}

void TNotasFiscais::Imprimir()
{
    if (!DANFE)
        throw EVIVoNFeException(u"Componente DANFE não associado."_s);
    DANFE->ImprimirDANFE(nullptr);
}

void TNotasFiscais::ImprimirPDF()
{
    if (!DANFE)
        throw EVIVoNFeException(u"Componente DANFE não associado."_s);
    DANFE->ImprimirDANFEPDF(nullptr);
}

void TNotasFiscais::Validar()
{
    for (auto &n : m_items)
        n->Validar();
}

bool TNotasFiscais::GravarXML(const QString &pathNomeArquivo)
{
    QString nome, pasta;
    if (!pathNomeArquivo.isEmpty()) {
        if (pathNomeArquivo.endsWith(u'/') || pathNomeArquivo.endsWith(u'\\')) {
            pasta = pathNomeArquivo;
        } else {
            const QFileInfo fi(pathNomeArquivo);
            nome = fi.fileName();
            pasta = fi.path() == u"." && !pathNomeArquivo.contains(u'/') ? QString() : fi.path();
        }
    }
    if (!nome.isEmpty() && m_items.size() > 1)
        throw EVIVoNFeException(
            u"Um nome de arquivo só pode ser dado para um documento; a lista tem %1. Informe apenas a pasta."_s.arg(
                m_items.size()));
    // One file per document: two entries of one key would overwrite each other.
    QStringList nomes;
    for (auto &n : m_items) {
        const QString alvo = QFileInfo(n->CalcularNomeArquivoCompleto(nome, pasta)).absoluteFilePath();
        if (nomes.contains(alvo))
            throw EVIVoNFeException(u"Dois documentos da lista seriam gravados no mesmo arquivo %1."_s.arg(alvo));
        nomes << alvo;
    }
    for (auto &n : m_items)
        if (!n->GravarXML(nome, pasta))
            return false;
    return true;
}

bool TNotasFiscais::LoadFromString(const QString &xml)
{
    m_erroCarga.clear();
    QString text = xml;
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // A character is at least a byte: an oversized text is refused before it is converted.
    const XmlParseLimits limites = XmlParseLimits::documentoFiscal();
    if (text.size() > limites.maxBytes)
        recusarTamanhoXml(limites);
    return carregar(text.toUtf8(), text, true);
}

bool TNotasFiscais::LoadFromFile(const QString &caminhoArquivo)
{
    m_erroCarga.clear();
    QFile f(caminhoArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EVIVoNFeException(u"Não foi possível abrir o arquivo %1: %2"_s.arg(caminhoArquivo, f.errorString()));
    const XmlParseLimits limites = XmlParseLimits::documentoFiscal();
    if (f.size() > limites.maxBytes)
        recusarTamanhoXml(limites);
    QByteArray bytes = f.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const int before = Count();
    if (!carregar(bytes, DecodificarXml(bytes), false))
        return false;
    for (int i = before; i < Count(); ++i)
        Items(i).NomeArq = caminhoArquivo;
    return true;
}

bool TNotasFiscais::carregar(const QByteArray &bytes, const QString &texto, bool bytesDecodificados)
{
    const XmlVarredura v = varrerXml(bytes, XmlParseLimits::documentoFiscal());
    if (v.raizes.empty())
        throw EVIVoXmlException(u"Documento XML sem elemento raiz."_s);
    // The usual file: one document, read as it stands.
    if (v.raizes.size() == 1 && ehDocumento(QString::fromLatin1(v.raizes.front().localName()))) {
        lerNovo(bytes, texto, bytesDecodificados);
        return true;
    }
    // Several documents one after another: only comments and blanks may
    // stand between them, and each is cut at its own bytes.
    qsizetype from = v.declaracao.size();
    for (const auto &raiz : v.raizes) {
        QByteArray gap = bytes.mid(from, raiz.inicio - from);
        for (qsizetype c = gap.indexOf("<!--"); c >= 0; c = gap.indexOf("<!--")) {
            const qsizetype e = gap.indexOf("-->", c);
            gap.remove(c, e < 0 ? gap.size() - c : e + 3 - c);
        }
        if (!gap.trimmed().isEmpty())
            throw EVIVoXmlException(u"Documento XML com texto fora dos documentos."_s);
        from = raiz.fim;
    }
    struct Parte
    {
        QByteArray bytes;
        QString texto;
    };
    std::vector<Parte> partes;
    for (const auto &raiz : v.raizes) {
        // The declaration goes with each part, so that its encoding holds.
        const QByteArray parte = v.declaracao + bytes.mid(raiz.inicio, raiz.fim - raiz.inicio);
        const QString textoDaParte = bytesDecodificados ? QString::fromUtf8(parte) : DecodificarXml(parte);
        if (ehDocumento(QString::fromLatin1(raiz.localName()))) {
            partes.push_back({parte, textoDaParte});
            continue;
        }
        // A batch (enviNFe and the like): the documents inside it.
        TVIVoXmlDocument lote;
        if (bytesDecodificados)
            lote.LoadFromXml(textoDaParte, XmlParseLimits::documentoFiscal());
        else
            lote.LoadFromBytes(parte, XmlParseLimits::documentoFiscal());
        QStringList docs;
        documentos(lote.Root(), docs);
        for (const QString &d : docs)
            partes.push_back({d.toUtf8(), d});
    }
    if (partes.empty()) {
        m_erroCarga = u"Nenhuma NF-e encontrada no XML."_s;
        return false;
    }
    for (const Parte &p : partes)
        lerNovo(p.bytes, p.texto, bytesDecodificados || p.bytes == p.texto.toUtf8());
    return true;
}

void TNotasFiscais::lerNovo(const QByteArray &bytes, const QString &texto, bool bytesDecodificados)
{
    NotaFiscal &nota = Add();
    try {
        nota.LerDocumento(bytes, texto, bytesDecodificados);
    } catch (const EVIVoXmlException &) {
        // Text that is not XML makes no entry; a document the reader refuses
        // stays, as far as it was read.
        m_items.pop_back();
        throw;
    }
}

} // namespace vx::nfe
