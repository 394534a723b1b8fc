/*
 * Keeps the positions, in millimetres, at which each bank's cheque fields are printed, and looks
 * them up by bank code. The setters only record a source and mark the list as not loaded; the
 * first FindPosCheque after that calls Load. Load picks the file or the built-in text, has
 * CarregarTexto parse it, and then makes sure BancoPadrao refers to an entry in the list.
 * Malformed rows and missing sources are reported by throwing EPosPrinterException, so a lookup
 * can throw as well.
 */
#include "devices/escpos/PosCheques.h"

#include "core/util/IniFile.h"
#include "core/util/TextFold.h"
#include "core/util/VendrixHome.h"
#include "devices/escpos/PosPrinterTipos.h"

#include <QFileInfo>

#include <optional>

using namespace Qt::StringLiterals;

namespace vx::devices {

namespace detail {
// The built-in layouts, compiled in from devices/escpos/data/VIVoPosCheque.ini.
extern const char *const kVIVoPosCheque;
} // namespace detail

namespace {

constexpr char16_t RecursoPadrao[] = u"VIVoPosCheque";


// A position "x,y" in millimetres; anything else is a malformed row.
std::optional<QPoint> lerPonto(const QString &valor)
{
    // Empty parts are kept by split: "10," gives two parts and fails in toInt, while "10,20,30"
    // fails on the count. "43, 63" becomes (43, 63), and zero is accepted.
    const QStringList partes = valor.split(u',');
    if (partes.size() != 2)
        return std::nullopt;
    bool okX = false, okY = false;
    const int x = partes[0].trimmed().toInt(&okX), y = partes[1].trimmed().toInt(&okY);
    if (!okX || !okY || x < 0 || y < 0)
        return std::nullopt;
    return QPoint(x, y);
}

// The keys of a bank's section that hold a position. Each bank's own
// "Dimensao" is kept as it came, although only the one of section "Cheque"
// is read.
const QStringList &chavesDePosicao()
{
    static const QStringList chaves{u"Valor"_s, u"Extenso"_s, u"Favorecido"_s, u"Cidade"_s, u"Dia"_s,
                                    u"Mes"_s,   u"Ano"_s,     u"Complemento"_s, u"Dimensao"_s};
    return chaves;
}

} // namespace

// Empty arguments select the defaults. Nothing is read or checked here, so a missing file only
// matters in Load, which can turn to the built-in text.
TVIVoPosCheques::TVIVoPosCheques(const QString &APosChequeIni, const QString &AResourceName)
    : m_fileName(APosChequeIni.isEmpty() ? VendrixHome::file(u"VIVoPosCheque.ini"_s) : APosChequeIni),
      m_resourceName(AResourceName.isEmpty() ? QString::fromUtf16(RecursoPadrao) : AResourceName)
{
    Clear();
}

void TVIVoPosCheques::setFileName(const QString &nome)
{
    // Setting the same name again keeps the loaded list; to pick up an edited file, call Load or
    // Clear.
    if (nome == m_fileName)
        return;
    // Checked before anything is assigned, so a refused name leaves the previous file and list in
    // use. An empty name is allowed and makes Load skip the file.
    if (!nome.isEmpty() && !QFileInfo::exists(nome))
        throw EPosPrinterException(u"Arquivo: %1 não encontrado"_s.arg(nome));
    m_fileName = nome;
    m_carregado = false;
}

void TVIVoPosCheques::setResourceName(const QString &nome)
{
    m_resourceName = nome;
    m_carregado = false;
}

// Emptying the list invalidates pointers that FindPosCheque returned earlier.
void TVIVoPosCheques::Clear()
{
    m_lista.clear();
    Dimensao = QPoint(154, 93);
    BancoPadrao = 0;
    m_carregado = false;
}

QString TVIVoPosCheques::TextoEmbutido() { return QString::fromUtf8(detail::kVIVoPosCheque); }

void TVIVoPosCheques::CarregarTexto(const QString &texto)
{
    // Read row by row rather than through IniFile so that a row that is not
    // a position is refused with its line: a cheque printed with a field at
    // 0,0 is a cheque lost.
    Dimensao = QPoint(154, 93);
    BancoPadrao = 0;
    // Rows are gathered in a local list and reach m_lista only at the end, so a refused row never
    // leaves a half-read list there.
    QList<TVIVoPosCheque> lista;
    enum class Secao { Outra, Cheque, Banco } secao = Secao::Outra;
    const QStringList linhas = texto.split(u'\n');
    for (qsizetype n = 0; n < linhas.size(); ++n) {
        const QString linha = linhas[n].trimmed();
        // Always throws, which is why the code after each call can use the parsed value without
        // another check. The row number is n + 1 because n counts from zero.
        auto recusar = [&] {
            throw EPosPrinterException(
                u"Posições de cheques, linha %1: \"%2\" não é válida (use Chave=x,y em milímetros)."_s.arg(n + 1).arg(linha));
        };
        if (linha.isEmpty() || linha.startsWith(u';') || linha.startsWith(u'#'))
            continue;
        if (linha.startsWith(u'[')) {
            if (!linha.endsWith(u']'))
                recusar();
            const QString nome = linha.mid(1, linha.size() - 2).trimmed();
            bool ok = false;
            // "[ 341 ]" gives 341 and "[001]" gives 1. Zero, negative and non-numeric names open a
            // section whose rows are ignored.
            const int codigo = nome.toInt(&ok);
            if (nome.compare(u"Cheque"_s, Qt::CaseInsensitive) == 0) {
                secao = Secao::Cheque;
            } else if (ok && codigo > 0) {
                secao = Secao::Banco;
                TVIVoPosCheque c;
                c.CodBanco = codigo;
                // A repeated bank section adds a second entry, and FindPosCheque returns the first
                // one.
                lista.append(c);
            } else {
                secao = Secao::Outra;
            }
            continue;
        }
        const qsizetype igual = linha.indexOf(u'=');
        // Refuses a row without "=" (-1) or without a key (0), even inside ignored sections.
        if (igual <= 0)
            recusar();
        const QString chave = linha.left(igual).trimmed(), valor = linha.mid(igual + 1).trimmed();
        auto e = [&](const char16_t *nome) { return chave.compare(QStringView(nome), Qt::CaseInsensitive) == 0; };
        if (secao == Secao::Cheque) {
            if (e(u"Dimensao")) {
                const auto p = lerPonto(valor);
                if (!p)
                    recusar();
                Dimensao = *p;
            } else if (e(u"BancoPadrao")) {
                bool ok = false;
                BancoPadrao = valor.toInt(&ok);
                if (!ok || BancoPadrao < 0)
                    recusar();
            }
        } else if (secao == Secao::Banco) {
            // The list cannot be empty here, since Secao::Banco is set only together with an
            // append.
            TVIVoPosCheque &c = lista.last();
            if (e(u"Nome")) {
                c.Nome = valor;
                continue;
            }
            // Unknown keys are skipped before their value is parsed: "Obs=abc" passes, but
            // "Dia=abc" is refused.
            if (!chavesDePosicao().contains(chave, Qt::CaseInsensitive))
                continue;
            const auto p = lerPonto(valor);
            if (!p)
                recusar();
            if (e(u"Valor")) c.Valor = *p;
            else if (e(u"Extenso")) c.Extenso = *p;
            else if (e(u"Favorecido")) c.Favorecido = *p;
            else if (e(u"Cidade")) c.Cidade = *p;
            else if (e(u"Dia")) c.Dia = *p;
            else if (e(u"Mes")) c.Mes = *p;
            else if (e(u"Ano")) c.Ano = *p;
            else if (e(u"Complemento")) c.Complemento = *p;
        }
    }
    m_lista = lista;
}

void TVIVoPosCheques::Load()
{
    Clear();
    QString texto;
    // An existing file wins over the resource. The built-in text stands in only under the default
    // resource name; any other name without a file is an error.
    if (!m_fileName.isEmpty() && QFileInfo::exists(m_fileName)) {
        texto = IniFile::readText(m_fileName);
    } else if (m_resourceName == QString::fromUtf16(RecursoPadrao)) {
        texto = TextoEmbutido();
    } else {
        throw EPosPrinterException(u"Erro ao carregar Posições de Cheques"_s);
    }
    CarregarTexto(texto);
    // Set only after parsing succeeds, so after an exception the next FindPosCheque tries to load
    // again.
    m_carregado = true;
    // BancoPadrao must name a listed bank, or the fallback in FindPosCheque finds nothing. With
    // BancoPadrao=1 and only sections 33 and 341, in that order, it becomes 33.
    for (const TVIVoPosCheque &c : m_lista)
        if (c.CodBanco == BancoPadrao)
            return;
    if (!m_lista.isEmpty()) {
        BancoPadrao = m_lista.first().CodBanco;
        return;
    }
    // Reached only when the text has no bank section. CodBanco keeps its initial value, which has
    // to be 0 to match the BancoPadrao set below.
    TVIVoPosCheque padrao;
    padrao.Nome = u"PADRAO"_s;
    padrao.Valor = {43, 63};
    padrao.Extenso = {145, 60};
    padrao.Favorecido = {165, 45};
    padrao.Cidade = {100, 38};
    padrao.Dia = {70, 38};
    padrao.Mes = {55, 38};
    padrao.Ano = {17, 38};
    padrao.Complemento = {165, 10};
    m_lista.prepend(padrao);
    BancoPadrao = 0;
}

// Tries the exact code first, then BancoPadrao if allowed, and otherwise returns nullptr. The
// result points into m_lista, so it must not be kept across a reload or Clear.
const TVIVoPosCheque *TVIVoPosCheques::FindPosCheque(int ACodBanco, bool UsaPadraoSeNaoAchar)
{
    if (!m_carregado)
        Load();
    for (const TVIVoPosCheque &c : m_lista)
        if (c.CodBanco == ACodBanco)
            return &c;
    if (UsaPadraoSeNaoAchar)
        for (const TVIVoPosCheque &c : m_lista)
            if (c.CodBanco == BancoPadrao)
                return &c;
    return nullptr;
}

int BancoDoCMC7(const QString &linha)
{
    // The first three digits are the bank code: "341..." gives 341 and "001..." gives 1. Fewer
    // than three give 0, a code no bank section can have.
    const QString digitos = TextFold::digitsOnly(linha);
    return digitos.size() >= 3 ? digitos.left(3).toInt() : 0;
}

} // namespace vx::devices
