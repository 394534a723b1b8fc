/*
 * Turns a note's enumerations into the texts and codes a DANFSe prints, links a printer to its
 * NFS-e component, and gives the printers the steps they share around the layout. The link is a
 * raw pointer on each side, which SetDANFSE and SetVIVoNFSe keep in step and both destructors
 * clear. A concrete printer asks Documentos for the notes, fills the provider data with
 * SetDadosPrestador, lays out its pages and hands them to Enviar. Componente and Provider raise a
 * readable message when something is not configured, so these steps need no null checks.
 */
#include "fiscal/nfse/print/VIVoNFSeXDANFSeClass.h"

#include "fiscal/dfe/Errors.h"
#include "fiscal/nfse/model/NFSe.h"
#include "fiscal/nfse/core/ComponenteNFSe.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFeRL.h"

#include "core/util/Error.h"
#include "core/util/Files.h"
#include "core/util/TextFold.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

// --- Provider texts ------------------------------------------------------------

IProvedorNFSe::~IProvedorNFSe() = default;

QString IProvedorNFSe::SimNaoDescricao(TnfseSimNao v) const
{
    return v == TnfseSimNao::snSim ? u"Sim"_s : u"Não"_s;
}

QString IProvedorNFSe::NaturezaOperacaoDescricao(TnfseNaturezaOperacao v) const
{
    switch (v) {
    case TnfseNaturezaOperacao::no1: return u"1 - Tributação no município"_s;
    case TnfseNaturezaOperacao::no2: return u"2 - Tributação fora do município"_s;
    case TnfseNaturezaOperacao::no3: return u"3 - Isenção"_s;
    case TnfseNaturezaOperacao::no4: return u"4 - Imune"_s;
    case TnfseNaturezaOperacao::no5: return u"5 - Exigibilidade suspensa por decisão judicial"_s;
    case TnfseNaturezaOperacao::no6: return u"6 - Exigibilidade suspensa por procedimento administrativo"_s;
    default: return {};
    }
}

// The table starts at ordinal 1, so it is read at i - 1: ordinal 5 takes textos[4], the MEI text.
// Ordinal 0 and anything above 14 give an empty string, and a new regime needs both a new entry
// and a higher limit.
QString IProvedorNFSe::RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao v) const
{
    static const char16_t *const textos[] = {
        u"1 - Microempresa municipal",
        u"2 - Estimativa",
        u"3 - Sociedade de profissionais",
        u"4 - Cooperativa",
        u"5 - Microempresário Individual (MEI)",
        u"6 - Microempresário e Empresa de Pequeno Porte (ME EPP)",
        u"7 - Lucro Real",
        u"8 - Lucro Presumido",
        u"9 - Simples Nacional",
        u"10 - Imune",
        u"11 - Empresa Individual de Responsabilidade Limitada (EIRELI)",
        u"12 - Empresa de Pequeno Porte (EPP)",
        u"13 - Microempresário",
        u"14 - Outros/Sem Vinculo"};
    const int i = int(v);
    return i >= 1 && i <= 14 ? QString::fromUtf16(textos[i - 1]) : QString();
}

// The digit before the dash is data as well as text: the FR printer cuts this string to its first
// character for its IssRetido column, so stRetencao arrives there as "1".
QString IProvedorNFSe::SituacaoTributariaDescricao(TnfseSituacaoTributaria v) const
{
    switch (v) {
    case TnfseSituacaoTributaria::stRetencao: return u"1 - Sim"_s;
    case TnfseSituacaoTributaria::stNormal: return u"2 - Nao"_s;
    case TnfseSituacaoTributaria::stSubstituicao: return u"3 - Substituicao"_s;
    default: return {};
    }
}

QString IProvedorNFSe::ResponsavelRetencaoDescricao(TnfseResponsavelRetencao v) const
{
    switch (v) {
    case TnfseResponsavelRetencao::rtTomador: return u"1 - Tomador"_s;
    case TnfseResponsavelRetencao::rtPrestador: return u"3 - Prestador"_s;
    case TnfseResponsavelRetencao::rtIntermediario: return u"2 - Intermediário"_s;
    default: return {};
    }
}

QString IProvedorNFSe::ExigibilidadeISSDescricao(TnfseExigibilidadeISS v) const
{
    static const char16_t *const textos[] = {u"1 - Exigível",
                                             u"2 - Não Incidência",
                                             u"3 - Isenção",
                                             u"4 - Exportação",
                                             u"5 - Imunidade",
                                             u"6 - Suspensa Decisao Judicial",
                                             u"7 - Suspensa Processo Administrativo",
                                             u"8 - ISS Fixo"};
    // Here ordinal 0 is already a real value, "1 - Exigível", so the table is read without an
    // offset. The cast to an unsigned type turns a negative value into a huge one, and the single
    // comparison then covers both ends.
    const auto i = std::size_t(v);
    return i < std::size(textos) ? QString::fromUtf16(textos[i]) : QString();
}

QString IProvedorNFSe::ResponsavelRetencaoToStr(TnfseResponsavelRetencao v) const
{
    switch (v) {
    case TnfseResponsavelRetencao::rtTomador: return u"1"_s;
    case TnfseResponsavelRetencao::rtIntermediario: return u"2"_s;
    default: return {};
    }
}

QString IProvedorNFSe::TributacaoToStr(TTributacao v) const
{
    // Read by ordinal, so the letters must stay in the order in which TTributacao declares its
    // values; a value inserted there without one here would shift the letters after it.
    static const char16_t *const codigos[] = {u"C", u"E", u"F", u"K", u"N", u"T", u"G", u"H", u"M"};
    const auto i = std::size_t(v);
    return i < std::size(codigos) ? QString::fromUtf16(codigos[i]) : QString();
}

QString IProvedorNFSe::CondicaoPagToStr(TnfseCondicaoPagamento v) const
{
    switch (v) {
    case TnfseCondicaoPagamento::cpAVista: return u"1"_s;
    case TnfseCondicaoPagamento::cpNaApresentacao: return u"2"_s;
    case TnfseCondicaoPagamento::cpAPrazo: return u"3"_s;
    case TnfseCondicaoPagamento::cpCartaoDebito: return u"4"_s;
    case TnfseCondicaoPagamento::cpCartaoCredito: return u"5"_s;
    default: return {};
    }
}

// --- The two-way link ----------------------------------------------------------

IComponenteNFSe::~IComponenteNFSe()
{
    // The printer may outlive the component. The comparison leaves alone a printer that has since
    // been linked elsewhere.
    if (m_danfse && m_danfse->VIVoNFSe() == this)
        m_danfse->SetVIVoNFSe(nullptr);
}

// The new pointer is stored before the other side is told, and that ends the mutual calls. Linking
// component A to printer P stores P in A, then P stores A and finds that A already points back. If
// P belonged to component B, P's setter also calls B with null, and B sees that P no longer points
// to it and stops.
void IComponenteNFSe::SetDANFSE(TVIVoNFSeXDANFSeClass *danfse)
{
    if (danfse == m_danfse)
        return;
    TVIVoNFSeXDANFSeClass *antigo = m_danfse;
    m_danfse = danfse;
    m_impressora = danfse;
    if (antigo && antigo->VIVoNFSe() == this)
        antigo->SetVIVoNFSe(nullptr);
    if (danfse && danfse->VIVoNFSe() != this)
        danfse->SetVIVoNFSe(this);
}

IImpressoraDANFSe::~IImpressoraDANFSe() = default;

TVIVoNFSeXDANFSeClass::TVIVoNFSeXDANFSeClass() = default;

void TVIVoNFSeXDANFSeClass::DefinirAmbiente(TnfseProvedor provedor, TnfseSimNao producao)
{
    Provedor = provedor;
    Producao = producao;
}

TVIVoNFSeXDANFSeClass::~TVIVoNFSeXDANFSeClass()
{
    if (m_vivoNFSe && m_vivoNFSe->DANFSE() == this)
        m_vivoNFSe->SetDANFSE(nullptr);
}

void TVIVoNFSeXDANFSeClass::SetVIVoNFSe(IComponenteNFSe *componente)
{
    if (componente == m_vivoNFSe)
        return;
    IComponenteNFSe *antigo = m_vivoNFSe;
    m_vivoNFSe = componente;
    if (antigo && antigo->DANFSE() == this)
        antigo->SetDANFSE(nullptr);
    if (componente && componente->DANFSE() != this)
        componente->SetDANFSE(this);
}

// --- Print operations of the base ----------------------------------------------

void TVIVoNFSeXDANFSeClass::ImprimirDANFSe(const TNFSe *)
{
    // The base has no layout to print. A printer class overrides these three operations; until it
    // does, the exception carries the operation's name.
    throw dfe::EVIVoException(u"ImprimirDANFSe"_s);
}

void TVIVoNFSeXDANFSeClass::ImprimirDANFSePDF(const TNFSe *)
{
    throw dfe::EVIVoException(u"ImprimirDANFSePDF"_s);
}

void TVIVoNFSeXDANFSeClass::ImprimirDANFSePDF(QIODevice *, const TNFSe *)
{
    throw dfe::EVIVoException(u"ImprimirDANFSePDF"_s);
}

void TVIVoNFSeXDANFSeClass::Enviar(const vx::report::Document &doc, const QString &nomePDF,
                                   const QString &trabalho) const
{
    vx::nfe::TSaidaDANFe::Opcoes o;
    // No copies asked: the printer's own count and printer stay.
    o.impressora.printerName = NumCopias > 0 ? Impressora : QString();
    o.impressora.copies = NumCopias > 0 ? NumCopias : 0;
    o.impressora.jobName = trabalho;
    o.titulo = u"DANFSe"_s;
    // The setup dialog is asked for only when the job goes straight to the printer; with a preview
    // it is left out.
    o.mostraSetup = MostraSetup && !MostraPreview;
    o.nomePDF = nomePDF;
    // The output set by SetSaida is borrowed, not owned: it must live until the job is sent.
    // Without one the default output takes the job.
    vx::nfe::TSaidaDANFe &saida = m_saida ? *m_saida : vx::nfe::TSaidaDANFe::Padrao();
    if (MostraPreview)
        saida.Visualizar(doc, o);
    else
        saida.Imprimir(doc, o);
}

QString TVIVoNFSeXDANFSeClass::ArquivoPDFDoNumero(const TNFSe &nfse) const
{
    return vx::ArquivoNaPasta(PathPDF(), Componente().GetNumID(nfse), u"-nfse.pdf"_s);
}

QString TVIVoNFSeXDANFSeClass::NomePDFDaPrevia(const TNFSe &nfse) const
{
    // The preview proposes the document's file of the PDF folder; a number
    // that cannot name one leaves the preview's own name in the Vendrix home.
    try {
        return ArquivoPDFDoNumero(nfse);
    } catch (const vx::Error &) {
        return {};
    }
}

const IComponenteNFSe &TVIVoNFSeXDANFSeClass::Componente() const
{
    if (!m_vivoNFSe)
        throw dfe::EVIVoException(u"O DANFSe não está ligado a um componente de NFS-e."_s);
    return *m_vivoNFSe;
}

const IProvedorNFSe &TVIVoNFSeXDANFSeClass::Provider() const
{
    const IProvedorNFSe *p = Componente().Provider();
    if (!p)
        throw dfe::EVIVoException(
            u"O município do emitente não está configurado: não há provedor de NFS-e para imprimir o DANFSe."_s);
    return *p;
}

// The pointers lead into the component's own notes and hold only while that list is unchanged. A
// note given by the caller is returned without looking at the component. The result has at least
// one entry, which lets a caller use first() unchecked.
QList<const TNFSe *> TVIVoNFSeXDANFSeClass::Documentos(const TNFSe *NFSe) const
{
    if (NFSe)
        return {NFSe};
    const IComponenteNFSe &c = Componente();
    QList<const TNFSe *> notas;
    for (int i = 0; i < c.NotasCount(); ++i)
        notas << &c.Nota(i);
    if (notas.isEmpty())
        throw dfe::EVIVoException(u"Nenhuma NFS-e carregada para imprimir o DANFSe."_s);
    return notas;
}

// --- Provider and taker data ---------------------------------------------------

void TVIVoNFSeXDANFSeClass::SetDadosPrestador(const TNFSe &nfse)
{
    const TEmitenteConfNFSe &e = Componente().Emitente();
    const TDadosEmitente &d = e.DadosEmitente;
    const auto &p = nfse.Prestador;
    // Each field is chosen by itself: a note with a RazaoSocial but no CEP prints its own name
    // beside the CEP of the settings. Every field except Logo is assigned, so nothing of the
    // previous note stays and the caller's logo survives.
    const auto ou = [](const QString &doc, const QString &cfg) { return doc.isEmpty() ? cfg : doc; };
    TPrestadorConfig &x = m_prestador;
    x.RazaoSocial = ou(p.RazaoSocial, e.RazSocial);
    x.CNPJ = ou(p.IdentificacaoPrestador.CpfCnpj, e.CNPJ);
    x.InscricaoMunicipal = ou(p.IdentificacaoPrestador.InscricaoMunicipal, e.InscMun);
    x.InscricaoEstadual = ou(p.IdentificacaoPrestador.InscricaoEstadual, d.InscricaoEstadual);
    x.NomeFantasia = ou(p.NomeFantasia, d.NomeFantasia);
    x.Endereco = ou(p.Endereco.Endereco, d.Endereco);
    x.Numero = ou(p.Endereco.Numero, d.Numero);
    x.Complemento = ou(p.Endereco.Complemento, d.Complemento);
    x.Bairro = ou(p.Endereco.Bairro, d.Bairro);
    x.CEP = ou(p.Endereco.CEP, d.CEP);
    x.UF = ou(p.Endereco.UF, d.UF);
    x.Municipio = ou(p.Endereco.xMunicipio, d.Municipio);
    x.CodigoMunicipio = ou(p.Endereco.CodigoMunicipio, d.CodigoMunicipio);
    x.Fone = ou(p.Contato.Telefone, d.Telefone);
    x.EMail = ou(p.Contato.Email, d.Email);
}

TTomadorConfig TVIVoNFSeXDANFSeClass::DadosTomador(const TNFSe &nfse) const
{
    // A copy, so the configured fallbacks stay as the caller set them. Only an empty document
    // field falls back; one holding just blanks counts as filled.
    TTomadorConfig t = m_tomadorConfigurado;
    const auto &tom = nfse.Tomador;
    const auto usar = [](QString &campo, const QString &doc) {
        if (!doc.isEmpty())
            campo = doc;
    };
    usar(t.InscricaoEstadual, tom.IdentificacaoTomador.InscricaoEstadual);
    usar(t.InscricaoMunicipal, tom.IdentificacaoTomador.InscricaoMunicipal);
    usar(t.Endereco, tom.Endereco.Endereco);
    usar(t.Complemento, tom.Endereco.Complemento);
    usar(t.Fone, tom.Contato.Telefone);
    usar(t.Email, tom.Contato.Email);
    return t;
}

QString TVIVoNFSeXDANFSeClass::CalcularPathPDF(const QString &path) const
{
    if (!m_vivoNFSe || (!m_documentoPDF && m_vivoNFSe->NotasCount() == 0))
        return path;
    // During a file export the note being written decides; otherwise the component's first note
    // does.
    const TNFSe &nfse = m_documentoPDF ? *m_documentoPDF : m_vivoNFSe->Nota(0);
    // EmissaoPathNFSe chooses between the note's issue date and the present moment as the date
    // given to GetPath.
    const QDateTime data = m_vivoNFSe->EmissaoPathNFSe() ? nfse.DataEmissao : Relogio().now();
    const QString literal = m_vivoNFSe->AdicionarLiteral() ? m_vivoNFSe->GetNomeModeloDFe() : QString();
    // Punctuation is removed first, since a CNPJ written like 12.345.678/0001-95 carries a slash
    // that would split the folder name.
    return m_vivoNFSe->GetPath(path, literal, TextFold::digitsOnly(nfse.Prestador.IdentificacaoPrestador.CpfCnpj),
                               TextFold::digitsOnly(nfse.Prestador.IdentificacaoPrestador.InscricaoEstadual), data);
}

} // namespace vx::nfse
