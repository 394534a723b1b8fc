/*
 * Prints NF-e documents, their events and number disablements through banded layouts, to a
 * preview, a printer, PDF files or a stream. A job settles its layout class from a registry shared
 * by the whole program, takes its documents from the argument or from the linked component, and
 * hands both on. File jobs for notes and events collect the written names in m_arquivoPDF, joined
 * by CR LF, while stream jobs for them empty the stream before each document and so keep the last
 * one. The program-wide output raises an exception until one is installed.
 */
#include "fiscal/nfe/danfe/VIVoNFeDANFeRL.h"

#include "fiscal/nfe/codes/NFeErrors.h"
#include "fiscal/nfe/danfe/ComponenteNFe.h"
#include "fiscal/nfe/danfe/frlDANFeEventoRL.h"
#include "fiscal/nfe/danfe/frlDANFeRLPaisagem.h"
#include "fiscal/nfe/danfe/frlDANFeRLRetrato.h"
#include "fiscal/nfe/danfe/frlDANFeRLSimplificado.h"
#include "fiscal/nfe/danfe/frmNFeDAInutRL.h"
#include "fiscal/nfe/model/NFe.h"

#include "core/util/Setting.h"
#include "core/util/TextFold.h"

#include <QBuffer>
#include <QFileDevice>

#include <map>

namespace vx::nfe {

using namespace Qt::StringLiterals;
using vx::dfe::TInfEventoCollectionItem;
using vx::TextFold::digitsOnly;

namespace {

// The host of the national portal that the authenticity lines name.
const vx::Setting PortalNFe{.group = u"DANFE"_s,
                            .key = u"PortalNFe"_s,
                            .fallback = u"www.nfe.fazenda.gov.br"_s,
                            .label = u"Portal nacional da NF-e (consulta de autenticidade)"_s,
                            .maximum = 200,
                            .environment = "VENDRIX_PORTAL_NFE"};

const QString CRLF = u"\r\n"_s;

std::map<TLayoutDANFe, TVIVoNFeDANFeRL::TClasseLayout> &layouts()
{
    // A local static is built on first use, so RegistrarLayout also works when it is called from
    // another file's static initialiser.
    static std::map<TLayoutDANFe, TVIVoNFeDANFeRL::TClasseLayout> registro{
        {TLayoutDANFe::Retrato, &CriarLayout<TfrlDANFeRLRetrato>},
        {TLayoutDANFe::Paisagem, &CriarLayout<TfrlDANFeRLPaisagem>},
        {TLayoutDANFe::Simplificado, &CriarLayout<TfrlDANFeRLSimplificado>},
        {TLayoutDANFe::Etiqueta, &CriarLayout<TfrlDANFeRLEtiqueta>}};
    return registro;
}

QString nomeDoLayout(TLayoutDANFe layout)
{
    switch (layout) {
    case TLayoutDANFe::Retrato: return u"retrato"_s;
    case TLayoutDANFe::Paisagem: return u"paisagem"_s;
    case TLayoutDANFe::Simplificado: return u"simplificado"_s;
    case TLayoutDANFe::Etiqueta: return u"etiqueta"_s;
    }
    return {};
}

// A stream of a previous document is emptied before the next one is written.
void esvaziar(QIODevice &stream)
{
    // Rewinding alone would leave the tail of a longer earlier PDF behind a shorter new one: 80 KB
    // written over 100 KB would keep the last 20 KB. A device of another type is only rewound.
    if (auto *buffer = qobject_cast<QBuffer *>(&stream))
        buffer->buffer().clear();
    else if (auto *arquivo = qobject_cast<QFileDevice *>(&stream))
        arquivo->resize(0);
    stream.seek(0);
}

QIODevice &exigirStream(QIODevice *stream)
{
    if (!stream)
        throw EVIVoNFeException(u"AStream precisa estar definido"_s);
    return *stream;
}

// The individual index returns to 0 whatever happens.
struct IndiceIndividual
{
    int &indice;
    ~IndiceIndividual() { indice = 0; }
};

} // namespace

TSaidaDANFe::~TSaidaDANFe() = default;

namespace {

TSaidaDANFe *g_saidaPadrao = nullptr;

// Before the program installs its output a job has nowhere to go: saying so
// beats a document that silently never appears.
class TSaidaNaoInstalada final : public TSaidaDANFe
{
public:
    void Visualizar(const vx::report::Document &, const Opcoes &) override { recusar(); }
    void Imprimir(const vx::report::Document &, const Opcoes &) override { recusar(); }

private:
    [[noreturn]] static void recusar()
    {
        throw EVIVoNFeException(u"Não há saída de impressão do DANFE neste programa"_s);
    }
};

} // namespace

TSaidaDANFe &TSaidaDANFe::Padrao()
{
    static TSaidaNaoInstalada naoInstalada;
    return g_saidaPadrao ? *g_saidaPadrao : naoInstalada;
}

TSaidaDANFe *TSaidaDANFe::DefinirPadrao(TSaidaDANFe *saida)
{
    // The caller gets the previous output back and can reinstall it later; neither of the two is
    // deleted here.
    TSaidaDANFe *anterior = g_saidaPadrao;
    g_saidaPadrao = saida;
    return anterior;
}

QString PortalNFeConfigurado()
{
    return PortalNFe.text();
}

TVIVoNFeDANFeRL::TVIVoNFeDANFeRL()
    : EnderecoPortalNFe(PortalNFeConfigurado())
{
}

TVIVoNFeDANFeRL::~TVIVoNFeDANFeRL() = default;

void TVIVoNFeDANFeRL::SetExibeEAN(bool valor)
{
    // The type in force at the time of the call decides, so TipoDANFE has to be set first. A
    // request made while portrait is chosen is dropped, and a later change to landscape does not
    // bring it back.
    m_exibeEAN = TipoDANFE() == TVIVoTipoImpressao::tiRetrato ? false : valor;
}

void TVIVoNFeDANFeRL::SetTipoDANFE(TVIVoTipoImpressao valor)
{
    TVIVoNFeDANFEClass::SetTipoDANFE(valor);
    if (valor == TVIVoTipoImpressao::tiRetrato)
        m_exibeEAN = false;
}

TSaidaDANFe::Opcoes TVIVoNFeDANFeRL::OpcoesDeSaida(const QString &nomeTrabalho, const QString &nomePDF) const
{
    TSaidaDANFe::Opcoes o;
    // Zero or negative copies leave the printer name unset and send 0, which Opcoes documents as
    // not applied.
    if (NumCopias > 0) {
        o.impressora.printerName = Impressora;
        o.impressora.copies = NumCopias;
    } else {
        o.impressora.copies = 0;
    }
    o.impressora.jobName = nomeTrabalho;
    // The printer dialog belongs to direct printing, so the preview switches it off.
    o.mostraSetup = MostraSetup && !MostraPreview;
    o.nomePDF = nomePDF;
    return o;
}

void TVIVoNFeDANFeRL::RegistrarLayout(TLayoutDANFe layout, TClasseLayout classe)
{
    // An entry of the same kind is replaced. The registry is static, so the change reaches every
    // component of the program.
    layouts()[layout] = std::move(classe);
}

TLayoutDANFe TVIVoNFeDANFeRL::LayoutEscolhido() const
{
    switch (TipoDANFE()) {
    case TVIVoTipoImpressao::tiPaisagem: return TLayoutDANFe::Paisagem;
    case TVIVoTipoImpressao::tiSimplificado: return TLayoutDANFe::Simplificado;
    // Etiqueta counts only here: a landscape or simplified component keeps its own layout even
    // with Etiqueta on.
    default: return Etiqueta ? TLayoutDANFe::Etiqueta : TLayoutDANFe::Retrato;
    }
}

TVIVoNFeDANFeRL::TClasseLayout TVIVoNFeDANFeRL::ClasseLayout() const
{
    const TLayoutDANFe layout = LayoutEscolhido();
    // A find instead of operator[] keeps a failed lookup from inserting an empty function under
    // that kind.
    const auto it = layouts().find(layout);
    if (it == layouts().end())
        throw EVIVoNFeException(u"O layout %1 do DANFE não está disponível nesta versão."_s.arg(nomeDoLayout(layout)));
    return it->second;
}

const IComponenteNFe &TVIVoNFeDANFeRL::Componente() const
{
    if (!VIVoNFe())
        throw EVIVoNFeException(u"Componente NF-e não associado ao DANFE."_s);
    return *VIVoNFe();
}

QList<const TNFe *> TVIVoNFeDANFeRL::Documentos(const TNFe *ANFe) const
{
    if (ANFe)
        return {ANFe};
    const IComponenteNFe &c = Componente();
    // The pointers are borrowed from the component, so its notes must stay loaded and unmoved
    // until the job ends.
    QList<const TNFe *> notas;
    for (int i = 0; i < c.NotasCount(); ++i)
        notas << &c.Nota(i);
    if (notas.isEmpty())
        throw EVIVoNFeException(u"Nenhuma NF-e carregada para imprimir."_s);
    return notas;
}

QString TVIVoNFeDANFeRL::ArquivoPDFPara(const QString &nomePadrao) const
{
    const QString nome = NomeDocumento();
    return PathPDF() + (nome.isEmpty() ? nomePadrao : nome);
}

void TVIVoNFeDANFeRL::ImprimirDANFE(const TNFe *ANFe)
{
    TfrlDANFeRL::Imprimir(ClasseLayout(), *this, Documentos(ANFe));
}

void TVIVoNFeDANFeRL::ImprimirDANFEPDF(const TNFe *ANFe)
{
    // Cleared before anything can throw, so a failed job does not show the file name of an earlier
    // one.
    m_arquivoPDF.clear();
    const TClasseLayout classe = ClasseLayout();
    auto nomePadrao = [](const TNFe &nfe) { return digitsOnly(nfe.infNFe.ID) + u"-nfe.pdf"_s; };
    if (ANFe) {
        const QString arquivo = ArquivoPDFPara(nomePadrao(*ANFe));
        TfrlDANFeRL::SalvarPDF(classe, *this, *ANFe, arquivo);
        m_arquivoPDF = arquivo;
        return;
    }
    const QList<const TNFe *> notas = Documentos(nullptr);
    IndiceIndividual guarda{FIndexImpressaoIndividual};
    QStringList arquivos;
    for (qsizetype i = 0; i < notas.size(); ++i) {
        // Zero-based in this component, unlike the template-based one, where note 1 has index 1.
        // It is set before ArquivoPDFPara and SalvarPDF run, and the guard puts it back to 0.
        FIndexImpressaoIndividual = int(i);
        const QString arquivo = ArquivoPDFPara(nomePadrao(*notas[i]));
        TfrlDANFeRL::SalvarPDF(classe, *this, *notas[i], arquivo);
        arquivos << arquivo;
        // Updated inside the loop: if the third note fails, the names of the two files already
        // written remain available.
        m_arquivoPDF = arquivos.join(CRLF);
    }
}

void TVIVoNFeDANFeRL::ImprimirDANFEPDF(QIODevice *AStream, const TNFe *ANFe)
{
    QIODevice &stream = exigirStream(AStream);
    const TClasseLayout classe = ClasseLayout();
    for (const TNFe *nfe : Documentos(ANFe)) {
        esvaziar(stream);
        TfrlDANFeRL::SalvarPDF(classe, *this, *nfe, stream);
    }
}

QList<std::pair<const TInfEventoCollectionItem *, const TNFe *>>
TVIVoNFeDANFeRL::EventosComDocumentos(const TNFe *ANFe) const
{
    const IComponenteNFe &c = Componente();
    const vx::dfe::TInfEventoCollection &eventos = c.EventoNFe();
    QList<std::pair<const TInfEventoCollectionItem *, const TNFe *>> pares;
    for (int i = 0; i < eventos.Count(); ++i) {
        const TInfEventoCollectionItem &evento = eventos.Items(i);
        // A given note is paired with each event without comparing keys. Without one, the note is
        // looked up by the digits of its ID, which drops the letters in front of the access key;
        // an event with no loaded note keeps a null partner.
        const TNFe *nfe = ANFe;
        if (!ANFe && c.NotasCount() > 0) {
            const QString chave = digitsOnly(evento.InfEvento.chNFe);
            for (int j = 0; j < c.NotasCount() && !nfe; ++j)
                if (digitsOnly(c.Nota(j).infNFe.ID) == chave)
                    nfe = &c.Nota(j);
        }
        pares << std::pair{&evento, nfe};
    }
    return pares;
}

void TVIVoNFeDANFeRL::ImprimirEVENTO(const TNFe *ANFe)
{
    for (const auto &[evento, nfe] : EventosComDocumentos(ANFe))
        TfrlDANFeEventoRL::Imprimir(&TfrlDANFeEventoRLRetrato::Criar, *this, *evento, nfe);
}

void TVIVoNFeDANFeRL::ImprimirEVENTOPDF(const TNFe *ANFe)
{
    m_arquivoPDF.clear();
    QStringList arquivos;
    for (const auto &[evento, nfe] : EventosComDocumentos(ANFe)) {
        const QString arquivo = ArquivoPDFPara(digitsOnly(evento->InfEvento.id) + u"-procEventoNFe.pdf"_s);
        TfrlDANFeEventoRL::SalvarPDF(&TfrlDANFeEventoRLRetrato::Criar, *this, *evento, arquivo, nfe);
        arquivos << arquivo;
        m_arquivoPDF = arquivos.join(CRLF);
    }
}

void TVIVoNFeDANFeRL::ImprimirEVENTOPDF(QIODevice *AStream, const TNFe *ANFe)
{
    QIODevice &stream = exigirStream(AStream);
    const auto gravar = [&](const TInfEventoCollectionItem &evento, const TNFe *nfe) {
        esvaziar(stream);
        TfrlDANFeEventoRL::SalvarPDF(&TfrlDANFeEventoRLRetrato::Criar, *this, evento, stream, nfe);
    };
    if (!ANFe) {
        // Every event, each with its document when one is loaded; the stream keeps the last.
        for (const auto &[evento, nfe] : EventosComDocumentos(nullptr))
            gravar(*evento, nfe);
        return;
    }
    const vx::dfe::TInfEventoCollection &eventos = Componente().EventoNFe();
    const QString chave = digitsOnly(ANFe->infNFe.ID);
    // With a note given, the stream receives one event: the first whose key is that of the note.
    // Later events of the same note are not written.
    for (int i = 0; i < eventos.Count(); ++i) {
        if (digitsOnly(eventos.Items(i).InfEvento.chNFe) == chave) {
            gravar(eventos.Items(i), ANFe);
            return;
        }
    }
    // No event belongs to the given note, so the first one is written without a note. With no
    // events at all the stream is left as it was.
    if (eventos.Count() > 0)
        gravar(eventos.Items(0), nullptr);
}

void TVIVoNFeDANFeRL::ImprimirINUTILIZACAO(const TNFe *ANFe)
{
    TfrmNFeDAInutRL::Imprimir(&TfrmNFeDAInutRLRetrato::Criar, *this, Componente().InutNFe(), ANFe);
}

void TVIVoNFeDANFeRL::ImprimirINUTILIZACAOPDF(const TNFe *ANFe)
{
    const TInutilizacaoDANFe &inutilizacao = Componente().InutNFe();
    m_arquivoPDF = ArquivoPDFPara(digitsOnly(inutilizacao.ID) + u"-procInutNFe.pdf"_s);
    TfrmNFeDAInutRL::SalvarPDF(&TfrmNFeDAInutRLRetrato::Criar, *this, inutilizacao, m_arquivoPDF, ANFe);
}

void TVIVoNFeDANFeRL::ImprimirINUTILIZACAOPDF(QIODevice *AStream, const TNFe *ANFe)
{
    QIODevice &stream = exigirStream(AStream);
    TfrmNFeDAInutRL::SalvarPDF(&TfrmNFeDAInutRLRetrato::Criar, *this, Componente().InutNFe(), stream, ANFe);
}

} // namespace vx::nfe
