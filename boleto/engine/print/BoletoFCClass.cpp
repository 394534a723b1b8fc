/*
 * Prepares and runs boleto output while a derived class does the drawing in Imprimir. The exports
 * work out a file name, switch the filter and dialogs for one run, call Imprimir and let scope
 * guards put the settings back even when it throws. File name and title index lie outside the
 * common guard, so each export decides what happens to them. The link with Boleto is a pair of raw
 * pointers that setVIVoBoleto keeps in step, and the methods that need the component refuse to
 * work without it.
 */
#include "boleto/engine/print/BoletoFCClass.h"

#include "core/util/Error.h"
#include "core/util/VendrixHome.h"

#include <QDir>
#include <QFileInfo>

namespace vx::boleto {

using namespace Qt::StringLiterals;

namespace {

// Replaces only the last suffix: "lote.v2.pdf" with ".html" gives "lote.v2.html". An empty
// extension just strips the suffix, which NomeDoPdfIndividual uses to append its own ending.
QString comExtensao(const QString &arquivo, const QString &extensao)
{
    const QFileInfo f(arquivo);
    const QString base = f.suffix().isEmpty() ? arquivo : arquivo.left(arquivo.size() - f.suffix().size() - 1);
    return base + extensao;
}

QString semBarrasNoFim(QString pasta)
{
    while (pasta.endsWith(u'/') || pasta.endsWith(u'\\'))
        pasta.chop(1);
    return pasta;
}

// Restores what an export changed, also when the run fails.
class Restaurar
{
public:
    // Takes the snapshot on construction, so it must be created before the first setting is
    // changed.
    explicit Restaurar(BoletoFCClass &c)
        : m_c(c), m_filtro(c.Filtro), m_preview(c.MostrarPreview), m_setup(c.MostrarSetup), m_impressora(c.PrinterName)
    {
    }
    // Runs during stack unwinding too. The file name and the title index are not part of the
    // snapshot.
    ~Restaurar()
    {
        m_c.Filtro = m_filtro;
        m_c.MostrarPreview = m_preview;
        m_c.MostrarSetup = m_setup;
        m_c.PrinterName = m_impressora;
    }

private:
    BoletoFCClass &m_c;
    BoletoFCFiltro m_filtro;
    bool m_preview, m_setup;
    QString m_impressora;
};

} // namespace

BoletoFCClass::BoletoFCClass() = default;

BoletoFCClass::~BoletoFCClass()
{
    // Unlinks first, so the boleto is not left pointing at a destroyed printing component.
    setVIVoBoleto(nullptr);
}

void BoletoFCClass::setVIVoBoleto(Boleto *boleto)
{
    if (boleto == m_boleto)
        return;
    // Clears the old boleto's pointer only while it still names this object; another component may
    // have taken it over.
    if (m_boleto && m_boleto->impressao == this)
        m_boleto->impressao = nullptr;
    m_boleto = boleto;
    if (m_boleto) {
        if (m_boleto->impressao && m_boleto->impressao != this)
            m_boleto->impressao->componenteDestruido(*m_boleto);
        m_boleto->impressao = this;
    }
}

void BoletoFCClass::componenteDestruido(const Boleto &boleto)
{
    // Notice about a boleto other than the linked one is ignored.
    if (&boleto == m_boleto)
        m_boleto = nullptr;
}

QString BoletoFCClass::NomeArquivo() const
{
    // The full path is built on the first read and kept until the name changes. "a\b.pdf" becomes
    // "a/b.pdf", "out/" becomes "out/boleto", and "b.pdf" lands in the Vendrix home.
    if (m_caminhoCompleto.isEmpty()) {
        const QString nome = QString(m_nomeArquivo).replace(u'\\', u'/');
        const int barra = int(nome.lastIndexOf(u'/'));
        QString pasta = barra >= 0 ? nome.left(barra) : QString();
        QString arquivo = barra >= 0 ? nome.mid(barra + 1) : nome;
        // A separator at position 0 means the root folder, so "/b.pdf" stays there instead of
        // moving to the home.
        if (pasta.isEmpty() && barra != 0)
            pasta = VendrixHome::path();
        if (arquivo.isEmpty())
            arquivo = u"boleto"_s;
        m_caminhoCompleto = (pasta.endsWith(u'/') ? pasta : pasta + u'/') + arquivo;
        m_caminhoCompleto = m_caminhoCompleto.trimmed();
    }
    return m_caminhoCompleto;
}

void BoletoFCClass::setNomeArquivo(const QString &nome)
{
    m_nomeArquivo = nome.trimmed();
    // Without this, NomeArquivo would go on returning the path of the previous name.
    m_caminhoCompleto.clear();
}

QString BoletoFCClass::DirLogo() const
{
    return m_dirLogo.isEmpty() ? VendrixHome::file(u"Boleto/Logos"_s) : m_dirLogo;
}

void BoletoFCClass::setDirLogo(const QString &pasta)
{
    m_dirLogo = semBarrasNoFim(pasta.trimmed());
}

QString BoletoFCClass::ArquivoLogo() const
{
    // With no linked boleto the number is 0 and the file is 000. The .bmp path is returned without
    // checking that it exists, so callers must test for the file.
    const int numero = m_boleto ? m_boleto->banco().Numero() : 0;
    const QString base = DirLogo() + u'/' + u"%1"_s.arg(numero, 3, 10, QChar(u'0'));
    return QFileInfo::exists(base + u".png"_s) ? base + u".png"_s : base + u".bmp"_s;
}

void BoletoFCClass::CarregaLogo(QImage &imagem, int numeroBanco) const
{
    // A callback replaces the folder lookup entirely; there is no fallback to the file when it
    // leaves the image untouched.
    if (OnObterLogo) {
        OnObterLogo(imagem, numeroBanco);
        return;
    }
    const QString arquivo = ArquivoLogo();
    if (QFileInfo(arquivo).isFile()) {
        QImage lida(arquivo);
        // A file that cannot be decoded leaves the caller's image as it was.
        if (!lida.isNull())
            imagem = lida;
    }
}

QString BoletoFCClass::DefineAceiteImpressao(const Titulo &t) const
{
    return boletoLigado().banco().DefineAceiteImpressao(t);
}

QString BoletoFCClass::TituloRelatorio() const
{
    const Boleto &b = boletoLigado();
    const Cedente &c = b.cedente();
    return u"Boleto - "_s + b.banco().Nome() + u" Ag:"_s + c.Agencia() + u"-"_s + c.AgenciaDigito + u" Conta:"_s +
           c.Conta() + u"-"_s + c.ContaDigito;
}

QString BoletoFCClass::NomeDoPdfIndividual(int indice) const
{
    const Boleto &b = boletoLigado();
    // The index counts from 0 but the message from 1: index 3 in a list of 3 is reported as title
    // 4.
    if (indice < 0 || indice >= b.quantidadeDeTitulos())
        throw Error(u"O título %1 não está na lista de boletos (a lista tem %2)."_s.arg(indice + 1).arg(
            b.quantidadeDeTitulos()));
    const QString digitos = Texto::digitos(b.titulo(indice).NumeroDocumento);
    const QString nome = NomeArquivo();
    // Tests the raw name, because NomeArquivo fills in "boleto" and is not empty. For document
    // "12-3", no name gives "123.pdf" in the home, while "lote.pdf" gives "lote_123.pdf".
    if (m_nomeArquivo.isEmpty())
        return VendrixHome::path() + u'/' + digitos + u".pdf"_s;
    return comExtensao(nome, QString()) + u"_"_s + digitos + u".pdf"_s;
}

const Boleto &BoletoFCClass::boletoLigado() const
{
    if (!m_boleto)
        throw Error(u"Componente não está associado a VIVoBoleto"_s);
    return *m_boleto;
}

// Goes from cheap to specific: link, empty list, index, then the PIX QR codes. The default index
// of -1 passes the range test.
void BoletoFCClass::ChecarImpressao() const
{
    const Boleto &b = boletoLigado();
    if (b.quantidadeDeTitulos() == 0)
        throw Error(u"Lista de Boletos está vazia"_s);
    // An index past the list would print nothing or fail deep in a band.
    if (m_indice >= b.quantidadeDeTitulos())
        throw Error(u"O título %1 não está na lista de boletos (a lista tem %2)."_s.arg(m_indice + 1).arg(
            b.quantidadeDeTitulos()));
    b.ChecarQrCodesPix();
}

void BoletoFCClass::ChecarImpressao(const QIODevice *stream) const
{
    // Checked ahead of the stream so that a missing link is the error reported when both are
    // absent.
    boletoLigado();
    if (!stream)
        throw Error(u"Stream não pode ser nulo"_s);
    ChecarImpressao();
}

bool BoletoFCClass::layoutCarne() const
{
    // Titulo reads this through the linked component to decide whether instalment and total are
    // checked against each other.
    return LayOut == BolLayOut::lCarne || LayOut == BolLayOut::lCarneA5;
}

void BoletoFCClass::Imprimir(const Boleto &boleto)
{
    // Compares addresses, so an equal copy of the linked boleto is refused, as is any boleto while
    // none is linked.
    if (&boleto != m_boleto)
        throw Error(u"Componente não está associado a VIVoBoleto"_s);
    Imprimir();
}

QString BoletoFCClass::GerarPDF(const Boleto &boleto)
{
    if (&boleto != m_boleto)
        throw Error(u"Componente não está associado a VIVoBoleto"_s);
    return GerarPDF();
}

QString BoletoFCClass::GerarHTML(const Boleto &boleto)
{
    if (&boleto != m_boleto)
        throw Error(u"Componente não está associado a VIVoBoleto"_s);
    return GerarHTML();
}

QString BoletoFCClass::GerarPDF()
{
    const QString nome = NomeArquivo();
    if (nome.isEmpty())
        throw Error(u"NomeArquivo não especificado"_s);
    boletoLigado();
    // Keeps the raw name, not the full path, so an empty or relative name is restored as the
    // caller gave it.
    const QString guardado = m_nomeArquivo;
    // One name per title needs both a chosen index and the option; otherwise the run writes to the
    // common name.
    const bool individual = m_indice >= 0 && CalcularNomeArquivoPDFIndividual;
    QString resultado;
    {
        Restaurar r(*this);
        Filtro = BoletoFCFiltro::fiPDF;
        MostrarPreview = false;
        MostrarSetup = false;
        PrinterName.clear();
        // Puts the name back only after an individual export. After a common one the name with
        // ".pdf" remains set.
        struct VoltarNome
        {
            BoletoFCClass &c;
            bool individual;
            QString nome;
            ~VoltarNome()
            {
                if (individual)
                    c.setNomeArquivo(nome);
            }
        } voltar{*this, individual, guardado};
        // Tested before the individual name is built, so an empty list gets its own message and
        // not the one about an index out of range.
        if (m_boleto->quantidadeDeTitulos() == 0)
            throw Error(u"Lista de Boletos está vazia"_s);
        if (individual)
            setNomeArquivo(NomeDoPdfIndividual(m_indice));
        else
            setNomeArquivo(comExtensao(nome, u".pdf"_s));
        Imprimir();
        // Read before the block ends, because the guard then restores the name. With "lote.pdf"
        // and document "123", the result ends in "lote_123.pdf" while the stored name is
        // "lote.pdf" again.
        resultado = NomeArquivo();
    }
    return resultado;
}

QString BoletoFCClass::GerarPDF(int indice)
{
    const int antes = m_indice;
    m_indice = indice;
    // Restores the previous index on return and on an exception, so a single export does not
    // narrow later runs.
    struct Voltar { int &i; int v; ~Voltar() { i = v; } } voltar{m_indice, antes};
    return GerarPDF();
}

void BoletoFCClass::GerarPDF(QIODevice &stream)
{
    // Refuses before any setting is touched. No file name takes part here, and PrinterName keeps
    // its value.
    boletoLigado();
    Restaurar r(*this);
    Filtro = BoletoFCFiltro::fiPDF;
    MostrarPreview = false;
    MostrarSetup = false;
    Imprimir(stream);
}

void BoletoFCClass::GerarPDF(int indice, QIODevice &stream)
{
    const int antes = m_indice;
    m_indice = indice;
    struct Voltar { int &i; int v; ~Voltar() { i = v; } } voltar{m_indice, antes};
    GerarPDF(stream);
}

QString BoletoFCClass::exportar(BoletoFCFiltro filtro, const QString &extensao)
{
    const QString nome = NomeArquivo();
    if (nome.isEmpty())
        throw Error(u"NomeArquivo não especificado"_s);
    // Set outside the guard, so the new name outlives the run: after GerarHTML on "lote.pdf" the
    // name ends in "lote.html", and a following GerarJPG turns that into "lote.jpg".
    setNomeArquivo(comExtensao(nome, extensao));
    Restaurar r(*this);
    Filtro = filtro;
    MostrarPreview = false;
    MostrarSetup = false;
    PrinterName.clear();
    Imprimir();
    return NomeArquivo();
}

QString BoletoFCClass::GerarHTML()
{
    return exportar(BoletoFCFiltro::fiHTML, u".html"_s);
}

QString BoletoFCClass::GerarJPG()
{
    return exportar(BoletoFCFiltro::fiJPG, u".jpg"_s);
}

} // namespace vx::boleto
