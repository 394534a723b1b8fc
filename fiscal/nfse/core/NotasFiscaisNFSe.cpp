/*
 * Holds a component's service notes and moves each one between its data, its XML texts, files,
 * mail and the printer. Reading and generating go to the component's provider, which fills or
 * reads the note's data; the note then files the text it gets back as RPS, NFSe or mirror. The
 * list owns its notes and accepts only those made for its own component. Searches sort the list
 * itself and remember that order, so a position taken before a search may point to another note
 * after it. Saving reports failure by returning false with a stored message, while loading,
 * printing and mailing throw.
 */
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/FormasDoFio.h"

#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"

#include <QDir>
#include "core/util/Files.h"

#include <QBuffer>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vx::nfse {

namespace {

IImpressoraDANFSe &danfseOuFalha(const TVIVoNFSeX &c)
{
    if (!c.Impressora())
        throw EVIVoNFSeException(u"Componente DANFSE não associado."_s);
    return *c.Impressora();
}

// A stream starts empty: a PDF written over a longer one would keep its tail.
void esvaziar(QIODevice *destino)
{
    // The position goes back to zero along with the content, or the next write could start past
    // the new end. A destination that is neither a buffer nor a file, such as a socket, is left as
    // it is.
    if (auto *b = qobject_cast<QBuffer *>(destino)) {
        b->buffer().clear();
        b->seek(0);
    } else if (auto *f = qobject_cast<QFileDevice *>(destino)) {
        f->resize(0);
        f->seek(0);
    }
}

// Spaces around the number and zeros before it do not count: " 0012 " gives 12. Empty text, "12A"
// and a number too large for 64 bits all give 0, so a search treats them as the same number.
qint64 numeroOuZero(const QString &t)
{
    bool ok = false;
    const qint64 n = t.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// Pads with zeros on the left and cuts on the right, so the result has exactly the given width: at
// width 5, "123" becomes "00123" and "1234567" becomes "12345".
QString campo(const QString &t, int largura) { return t.rightJustified(largura, u'0').left(largura); }

// Fixed widths (14 + 5 + 15 = 34 characters) keep the parts apart without a separator: series "1"
// with number "23" differs from series "12" with number "3". An 11-digit CPF gets three zeros in
// front. Punctuation is not removed, so the number searched for must be written as it is in the
// note.
QString chaveCnpjCpfSerieRps(const QString &cnpj, const QString &serie, const QString &numero)
{
    return campo(cnpj, 14) + campo(serie, 5) + campo(numero, 15);
}

// Built by the same function as the key of a search; the two must stay in step or no note would
// match.
QString chaveDaNota(const TNotaFiscal &n)
{
    const TNFSe &m = n.NFSe();
    return chaveCnpjCpfSerieRps(m.Prestador.IdentificacaoPrestador.CpfCnpj, m.IdentificacaoRps.Serie,
                                m.IdentificacaoRps.Numero);
}

} // namespace

// ---------------------------------------------------------------- one note

TNotaFiscal::TNotaFiscal(TVIVoNFSeX &componente) : m_componente(componente) {}

// The declaration is added only to the returned text, never to the stored one. An empty text comes
// back empty, so a caller can still test for a note without NFSe.
QString TNotaFiscal::XmlNfse() const
{
    if (m_xmlNfse.isEmpty() || vx::dfe::DeclaraUtf8(m_xmlNfse))
        return m_xmlNfse;
    return QString::fromLatin1(vx::dfe::DeclaracaoUtf8) + m_xmlNfse;
}

void TNotaFiscal::setXmlNfse(const QString &xml)
{
    // Reading comes first because it may store the provider's treated text in the same field; the
    // assignment after it makes the text exactly as given prevail.
    LerXML(xml);
    m_xmlNfse = xml;
}

QString TNotaFiscal::GerarXML()
{
    QString xml, alertas;
    // The provider writes into locals, so if it throws, the previous XML and alerts stay in place.
    m_componente.ProvedorOuFalha().GerarXml(m_nfse, xml, alertas);
    XmlRps = xml;
    m_alertas = alertas;
    return XmlRps;
}

bool TNotaFiscal::LerXML(const QString &xml)
{
    // A provider that does not set the type leaves the text filed as an RPS.
    TtpXML tipo = TtpXML::txmlRPS;
    QString tratado;
    TImpressaoDaNota impressao;
    const bool ok = m_componente.ProvedorOuFalha().LerXML(xml, m_nfse, tipo, tratado, &impressao);
    // Replaced whole at each reading, so nothing of an earlier document's printing data remains.
    m_impressao = impressao;
    switch (tipo) {
    case TtpXML::txmlNFSe: m_xmlNfse = tratado; break;
    case TtpXML::txmlEspelho: XmlEspelho = tratado; break;
    default: XmlRps = tratado; break;
    }
    return ok;
}

// Changes the data and the printing data but none of the XML texts; XmlRps follows the new data
// only after GerarXML runs.
bool TNotaFiscal::LerArqIni(const QString &ini)
{
    TImpressaoDaNota impressao;
    const bool ok = m_componente.ProvedorOuFalha().LerIni(ini, m_nfse, &impressao);
    m_impressao = impressao;
    return ok;
}

QString TNotaFiscal::GerarNFSeIni() const { return m_componente.ProvedorOuFalha().GerarIni(m_nfse); }

QString TNotaFiscal::CalcularNomeArquivoCompleto(const QString &nome, const QString &pasta) const
{
    QString arquivo = nome;
    // Only an empty name is made up here, from the note's identifier plus "-rps.xml". A given name
    // is used as it stands, with no extension added.
    if (arquivo.isEmpty()) {
        const QString id = m_componente.GetNumID(m_nfse);
        if (id.isEmpty())
            throw EVIVoNFSeException(u"ID Inválido. Impossível Salvar XML"_s);
        return vx::ArquivoNaPasta(pastaDoRps(pasta), id, u"-rps.xml"_s);
    }
    return ComBarra(pastaDoRps(pasta)) + arquivo;
}

QString TNotaFiscal::pastaDoRps(const QString &pasta) const
{
    if (!pasta.isEmpty())
        return pasta;
    TConfiguracoesNFSe &c = m_componente.Configuracoes();
    // The emission date chooses the folder only when the setting asks for it and the date is
    // valid; otherwise today's date does.
    const QDateTime data =
        c.Arquivos().EmissaoPathNFSe && m_nfse.DataEmissaoRps.isValid() ? m_nfse.DataEmissaoRps : QDateTime::currentDateTime();
    return c.Arquivos().GetPathRPS(data, m_nfse.Prestador.IdentificacaoPrestador.CpfCnpj,
                                   m_nfse.Prestador.IdentificacaoPrestador.InscricaoEstadual);
}

bool TNotaFiscal::GravarXML(const QString &nome, const QString &pasta, TtpXML tipo)
{
    // Cleared first, so a message found after the call belongs to this call. Generating the XML
    // and working out the name also run inside the try, so their exceptions become a false result
    // too.
    m_ultimoErro.clear();
    try {
        if (XmlRps.isEmpty())
            GerarXML();
        // The city's credentials some layouts carry inside the RPS stay off the disk.
        const QStringList segredos = m_componente.Configuracoes().Geral().Emitente.Segredos();
        if (tipo == TtpXML::txmlNFSe) {
            QString arquivo = nome;
            const QString caminho = ComBarra(pasta.isEmpty() ? m_componente.Configuracoes().Arquivos().PathSalvar() : pasta);
            QString destino;
            if (arquivo.isEmpty()) {
                // Named by the note's number and series, from the reply.
                destino = vx::ArquivoNaPasta(caminho, m_componente.GetNumID(m_nfse), u"-nfse.xml"_s);
                arquivo = QFileInfo(destino).fileName();
            } else {
                // "nota" becomes "nota.xml", while "nota.txt" keeps its own extension.
                if (QFileInfo(arquivo).suffix().isEmpty())
                    arquivo += u".xml"_s;
                destino = caminho + arquivo;
            }
            // Holds the file name without its folder, unlike NomeArqRps below, which holds the
            // full path.
            NomeArq = arquivo;
            GravarArquivoNFSe(destino, Mascarar(vx::dfe::NormalizarXmlUtf8(XmlNfse()).toUtf8(), segredos));
            return true;
        }
        NomeArqRps = CalcularNomeArquivoCompleto(nome, pasta);
        GravarArquivoNFSe(NomeArqRps, Mascarar(vx::dfe::NormalizarXmlUtf8(XmlRps).toUtf8(), segredos));
        return true;
    } catch (const std::exception &e) {
        m_ultimoErro = vx::dfe::MensagemDaExcecao(e);
        return false;
    }
}

QByteArray TNotaFiscal::GravarStream()
{
    if (XmlRps.isEmpty())
        GerarXML();
    // A note without an NFSe text takes its RPS text as one and keeps it after the call.
    if (m_xmlNfse.isEmpty())
        m_xmlNfse = XmlRps;
    // Uses the field and not XmlNfse(), which would put a UTF-8 declaration in front of text bound
    // for Windows-1252.
    return ParaWindows1252(m_xmlNfse);
}

// The printer gets the system and the environment of the settings first.
IImpressoraDANFSe &TNotaFiscal::impressora() const
{
    IImpressoraDANFSe &d = danfseOuFalha(m_componente);
    // Environment code 1 is passed as snSim, any other code as snNao.
    d.DefinirAmbiente(m_componente.Configuracoes().Geral().Provedor,
                      m_componente.Configuracoes().WebServices().AmbienteCodigo() == 1 ? TnfseSimNao::snSim
                                                                                        : TnfseSimNao::snNao);
    return d;
}

void TNotaFiscal::Imprimir() const { impressora().ImprimirDANFSe(&m_nfse); }
void TNotaFiscal::ImprimirPDF() const { impressora().ImprimirDANFSePDF(&m_nfse); }
void TNotaFiscal::ImprimirPDF(QIODevice *destino) const
{
    IImpressoraDANFSe &d = danfseOuFalha(m_componente);
    d.DefinirProvedor(m_componente.Configuracoes().Geral().Provedor);
    // Emptied only after the printer is known to exist, so a missing printer leaves the caller's
    // content untouched.
    esvaziar(destino);
    d.ImprimirDANFSePDF(destino, &m_nfse);
}

void TNotaFiscal::EnviarEmail(const QString &sPara, const QString &sAssunto, const QStringList &sMensagem,
                              bool EnviaPDF, const QStringList &sCC, const QStringList &Anexos,
                              const QStringList &sReplyTo, bool ManterPDFSalvo, const QStringList &sBCC)
{
    if (!m_componente.MAIL())
        throw EVIVoNFSeException(u"Componente VIVoMail não associado"_s);
    QStringList anexos = Anexos;
    // The XML goes with every message, as bytes made before the PDF is printed. This may generate
    // the RPS first, and an error there ends the call with no PDF to remove.
    const QByteArray stream = GravarStream();
    QString pdf;
    try {
        // Without a printer the message still goes out, just without the PDF.
        if (EnviaPDF && m_componente.Impressora()) {
            ImprimirPDF();
            // The path is asked for after printing. If printing throws, it is still empty and the
            // handler below removes nothing.
            pdf = m_componente.Impressora()->CaminhoDoPDF();
            anexos << pdf;
        }
        m_componente.EnviarEmail(sPara, sAssunto, sMensagem, sCC, anexos, stream,
                                 m_componente.GetNumID(m_nfse) + u"-nfse.xml"_s, sReplyTo, sBCC);
    } catch (...) {
        // A failed sending also removes the PDF, unless the caller asked to keep it; the error
        // then goes on to the caller.
        if (!pdf.isEmpty() && !ManterPDFSalvo)
            QFile::remove(pdf);
        throw;
    }
    if (!pdf.isEmpty() && !ManterPDFSalvo)
        QFile::remove(pdf);
}

// ---------------------------------------------------------------- the list

TNotasFiscais::TNotasFiscais(TVIVoNFSeX &componente) : m_componente(componente) {}

// The list holds pointers, so the returned reference survives later growth and sorting; it ends
// when the note is deleted, replaced or cleared. The new note goes last, whatever its number, so
// the remembered order no longer holds.
TNotaFiscal &TNotasFiscais::New()
{
    m_notas.push_back(std::make_unique<TNotaFiscal>(m_componente));
    m_ordem = Ordem::Nenhuma;
    return *m_notas.back();
}

// Compares addresses, not contents: a copy of a note's data finds nothing.
const TNotaFiscal *TNotasFiscais::DaNFSe(const TNFSe &nfse) const
{
    for (const auto &n : m_notas)
        if (&n->NFSe() == &nfse)
            return n.get();
    return nullptr;
}

// Lets a note through with its ownership, or throws for a null one or one of another component; a
// rejected note is destroyed with the argument.
std::unique_ptr<TNotaFiscal> TNotasFiscais::daLista(std::unique_ptr<TNotaFiscal> nota) const
{
    if (!nota || &nota->Componente() != &m_componente)
        throw EVIVoNFSeException(u"AOwner deve ser do tipo TVIVoNFSeX"_s);
    return nota;
}

int TNotasFiscais::Add(std::unique_ptr<TNotaFiscal> nota)
{
    m_notas.push_back(daLista(std::move(nota)));
    m_ordem = Ordem::Nenhuma;
    // The index holds until the list is changed or a search sorts it.
    return Count() - 1;
}

void TNotasFiscais::Insert(int index, std::unique_ptr<TNotaFiscal> nota)
{
    // An index equal to Count() is valid here and appends; SetItem and Delete refuse it.
    if (index < 0 || index > Count())
        throw std::out_of_range("TNotasFiscais::Insert");
    m_notas.insert(m_notas.begin() + index, daLista(std::move(nota)));
    m_ordem = Ordem::Nenhuma;
}

void TNotasFiscais::SetItem(int index, std::unique_ptr<TNotaFiscal> nota)
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("TNotasFiscais::SetItem");
    // The note that was at this position is destroyed, and references to it end here.
    m_notas[std::size_t(index)] = daLista(std::move(nota));
    m_ordem = Ordem::Nenhuma;
}

void TNotasFiscais::Clear()
{
    m_notas.clear();
    m_ordem = Ordem::Nenhuma;
}

void TNotasFiscais::Delete(int index)
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("TNotasFiscais::Delete");
    // The remembered order stays, since taking one note out leaves the others sorted.
    m_notas.erase(m_notas.begin() + index);
}

// Sorts the list by the wanted key when it is not already in that order, then does a binary
// search. The caller sees the notes in the new order afterwards, even when nothing is found.
TNotaFiscal *TNotasFiscais::procurar(Ordem ordem, const QString &chave)
{
    if (m_notas.empty())
        return nullptr;
    // Numbers compare as numbers (9 before 10), the composed key as text.
    auto numero = [ordem](const TNotaFiscal &n) {
        return numeroOuZero(ordem == Ordem::Rps ? n.NFSe().IdentificacaoRps.Numero : n.NFSe().Numero);
    };
    auto menor = [&](const std::unique_ptr<TNotaFiscal> &a, const std::unique_ptr<TNotaFiscal> &b) {
        if (ordem == Ordem::CnpjCpfSerieRps)
            return chaveDaNota(*a) < chaveDaNota(*b);
        return numero(*a) < numero(*b);
    };
    if (m_ordem != ordem) {
        // A stable sort keeps notes with equal keys in their previous relative order, and the
        // search returns the first of them.
        std::stable_sort(m_notas.begin(), m_notas.end(), menor);
        m_ordem = ordem;
    }
    auto it = m_notas.begin();
    if (ordem == Ordem::CnpjCpfSerieRps) {
        it = std::lower_bound(m_notas.begin(), m_notas.end(), chave,
                              [](const std::unique_ptr<TNotaFiscal> &n, const QString &k) { return chaveDaNota(*n) < k; });
        // The search stops at the first key not below the wanted one, which may be a larger key,
        // so equality is checked. The numeric search below does the same: among 5, 9 and 10,
        // looking for 7 stops at 9 and gives null.
        return it != m_notas.end() && chaveDaNota(**it) == chave ? it->get() : nullptr;
    }
    const qint64 alvo = numeroOuZero(chave);
    it = std::lower_bound(m_notas.begin(), m_notas.end(), alvo,
                          [&](const std::unique_ptr<TNotaFiscal> &n, qint64 k) { return numero(*n) < k; });
    return it != m_notas.end() && numero(**it) == alvo ? it->get() : nullptr;
}

TNotaFiscal *TNotasFiscais::FindByRps(const QString &numeroRps) { return procurar(Ordem::Rps, numeroRps); }
TNotaFiscal *TNotasFiscais::FindByNFSe(const QString &numeroNFSe) { return procurar(Ordem::NFSe, numeroNFSe); }
TNotaFiscal *TNotasFiscais::FindByCnpjCpfSerieRps(const QString &cnpjCpf, const QString &serie, const QString &numeroRps)
{
    return procurar(Ordem::CnpjCpfSerieRps, chaveCnpjCpfSerieRps(cnpjCpf, serie, numeroRps));
}

// An exception from one note stops the loop, and the notes after it keep the XML they had.
void TNotasFiscais::GerarNFSe()
{
    for (auto &n : m_notas)
        n->GerarXML();
}

// Only the first note is written, and after a search that is the one with the lowest key.
QString TNotasFiscais::GerarIni() const { return m_notas.empty() ? QString() : m_notas.front()->GerarNFSeIni(); }

bool TNotasFiscais::LoadFromString(const QString &xml, bool gerarNFSe)
{
    TNotaFiscal &n = New();
    n.LerXML(xml);
    // Replaces XmlRps with text generated from the data just read, even when the text read was
    // itself an RPS.
    if (gerarNFSe)
        n.GerarXML();
    return !m_notas.empty();
}

bool TNotasFiscais::LoadFromBytes(const QByteArray &bytes, bool gerarNFSe)
{
    return LoadFromString(QString::fromUtf8(bytes), gerarNFSe);
}

bool TNotasFiscais::LoadFromFile(const QString &caminho, bool gerarNFSe)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw EVIVoNFSeException(u"Não foi possível ler o arquivo %1: %2"_s.arg(caminho, f.errorString()));
    // New notes go to the end, so those from this index on are the ones this file brought; older
    // notes keep their file names.
    const int antes = Count();
    const bool ok = LoadFromBytes(f.readAll(), gerarNFSe);
    if (ok)
        for (int i = antes; i < Count(); ++i)
            (caminho.contains(u"-rps.xml"_s) ? Items(i).NomeArqRps : Items(i).NomeArq) = caminho;
    return ok;
}

bool TNotasFiscais::LoadFromIni(const QString &ini)
{
    New().LerArqIni(ini);
    return !m_notas.empty();
}

bool TNotasFiscais::LoadFromLoteNfse(const QString &arquivoOuTexto)
{
    const QFileInfo info(arquivoOuTexto);
    // Text with a "<" is taken as XML without asking the disk; anything else is a file only if one
    // exists at that path.
    const bool ehArquivo = !arquivoOuTexto.contains(u'<') && info.isFile();
    QString texto = arquivoOuTexto;
    if (ehArquivo) {
        QFile f(arquivoOuTexto);
        if (!f.open(QIODevice::ReadOnly))
            throw EVIVoNFSeException(u"Não foi possível ler o arquivo %1: %2"_s.arg(arquivoOuTexto, f.errorString()));
        texto = QString::fromUtf8(f.readAll());
    }
    // The documents are found by the parser, element by element: a search
    // for end tags would cut a document at a tag of the same name inside a
    // text or a comment, or glue two documents together.
    vx::dfe::TVIVoXmlDocument doc;
    doc.LoadFromXml(vx::dfe::RemoverPrefixosNFSe(texto));
    // The order matters, since the first name with a match decides the whole batch. "CompNfse"
    // comes before "Nfse", so a wrapper is taken whole and not just the note inside it. Case
    // counts, hence the variants.
    static const QStringList nomes{u"CompNfse"_s, u"ComplNfse"_s, u"NFS-e"_s, u"Nfse"_s, u"nfse"_s,
                                   u"Nota"_s, u"NFe"_s, u"nfdok"_s, u"nfs"_s, u"nfeRpsNotaFiscal"_s,
                                   u"notasFiscais"_s, u"notaFiscal"_s, u"NOTA"_s, u"NOTA_FISCAL"_s,
                                   u"tcCompNfse"_s};
    // The outermost elements of one name, in document order.
    auto coletar = [&](const QString &nome) {
        std::vector<vx::dfe::TVIVoXmlNode *> achados, pilha{doc.Root()};
        while (!pilha.empty()) {
            vx::dfe::TVIVoXmlNode *n = pilha.back();
            pilha.pop_back();
            if (!n || n->NodeType() != vx::dfe::TVIVoXmlNodeType::ntElement)
                continue;
            if (n->LocalName() == nome) {
                // The search does not go inside a match, so an element of the same name nested in
                // it does not become a second note.
                achados.push_back(n);
                continue;
            }
            // Children go on the stack last to first because it is emptied from the top: A, B, C
            // are pushed as C, B, A and visited as A, B, C.
            for (int i = n->Childrens().Count() - 1; i >= 0; --i)
                pilha.push_back(n->Childrens().Items(i));
        }
        return achados;
    };
    std::vector<vx::dfe::TVIVoXmlNode *> documentos;
    for (const QString &nome : nomes) {
        documentos = coletar(nome);
        if (!documentos.empty())
            break;
    }
    if (documentos.empty())
        return false;
    const int antes = Count();
    bool ok = false;
    for (vx::dfe::TVIVoXmlNode *d : documentos)
        ok = LoadFromString(d->OuterXml(), false);
    if (ok)
        for (int i = antes; i < Count(); ++i) {
            // A path containing "-rps.xml" fills the RPS name and any other file the NFSe name.
            // XML passed as text has no path, so each note gets a name from its own identifier.
            TNotaFiscal &n = Items(i);
            if (arquivoOuTexto.contains(u"-rps.xml"_s))
                n.NomeArqRps = arquivoOuTexto;
            else if (ehArquivo)
                n.NomeArq = arquivoOuTexto;
            else
                n.NomeArq = m_componente.GetNumID(n.NFSe()) + u"-nfse.xml"_s;
        }
    return ok;
}

bool TNotasFiscais::GravarXML(const QString &pathNomeArquivo)
{
    m_ultimoErro.clear();
    const QString caminho = QDir::fromNativeSeparators(pathNomeArquivo);
    // "notas/x.xml" splits into "notas/" and "x.xml". Without a slash the position is -1, so the
    // whole text is the name and the empty folder makes each note use the configured one. A path
    // ending in a slash gives an empty name, and each note names its own file.
    const qsizetype barra = caminho.lastIndexOf(u'/');
    const QString pasta = barra >= 0 ? caminho.left(barra + 1) : QString();
    const QString nome = caminho.mid(barra + 1);
    for (auto &n : m_notas)
        if (!n->GravarXML(nome, pasta, TtpXML::txmlNFSe)) {
            m_ultimoErro = n->UltimoErro();
            return false;
        }
    return true;
}

void TNotasFiscais::Imprimir() const
{
    danfseOuFalha(m_componente).ImprimirDANFSe();
}

void TNotasFiscais::ImprimirPDF() const
{
    danfseOuFalha(m_componente).ImprimirDANFSePDF();
}

void TNotasFiscais::ImprimirPDF(QIODevice *destino) const
{
    IImpressoraDANFSe &d = danfseOuFalha(m_componente);
    // As with a single note, the printer is checked before the destination is emptied.
    esvaziar(destino);
    d.ImprimirDANFSePDF(destino);
}

} // namespace vx::nfse
