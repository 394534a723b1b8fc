/*
 * Builds the lines of a remittance in memory and counts what was added. montar takes the bank's
 * table, writes the record and refuses characters the file cannot hold; adicionar and
 * adicionarDetalhe then fold or upper-case the line, check its length and store it. Detail lines
 * also advance the counter that numbers the segments, while tituloEscrito adds up titles and
 * amounts once a title's lines are stored. zerarContadores belongs after the headers, so that
 * their lines are not taken for the first title's.
 */
#include "boleto/engine/Remessa.h"

#include "boleto/engine/BankRules.h"
#include "boleto/engine/Boleto.h"
#include "core/util/Error.h"

namespace vx::boleto {

namespace {

// The characters a Windows-1252 file can hold; controls never belong in a
// field (a line break inside one would split the record).
bool cabeNoArquivo(QChar c, bool semAcentos)
{
    const char16_t u = c.unicode();
    if (u < 0x20 || u == 0x7F)
        return false;
    if (u < 0x7F)
        return true;
    if (u >= 0xA0 && u <= 0xFF)
        return true; // Latin-1 letters: kept, or folded to plain ones
    // With accent removal on, what lies beyond Latin-1 is refused, the euro sign and curly quotes
    // included; otherwise the list below decides.
    if (semAcentos)
        return false;
    static const QString extras = QString::fromUtf8("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ");
    return extras.contains(c);
}

} // namespace

// Only the addresses of the boleto and the bank are kept, so both must outlive this object.
Remessa::Remessa(const Boleto &boleto, const BankRules &banco, LayoutRemessa layout, const QDateTime &agora)
    : m_boleto(&boleto), m_banco(&banco), m_layout(layout), m_agora(agora)
{
}

const RecordLayout &Remessa::tabela(const QString &registro) const
{
    return Layouts::doBanco(m_banco->perfil().registros, layoutTexto(), registro);
}

QString Remessa::montar(const QString &registro, const Valores &valores, const Titulo *titulo) const
{
    const RecordLayout &t = tabela(registro);
    const QString quem = titulo ? QStringLiteral("do ") + titulo->identificacao() : QStringLiteral("do arquivo");
    const QString linha = t.escrever(valores, quem);
    // Checked before deMaiusculas folds the line, while positions still match the table and the
    // field at fault can be named.
    for (qsizetype i = 0; i < linha.size(); ++i) {
        if (cabeNoArquivo(linha.at(i), m_boleto->RemoveAcentosArqRemessa))
            continue;
        QString campo;
        for (const CampoDeRegistro &c : t.campos())
            if (i + 1 >= c.inicio && i + 1 <= c.fim())
                campo = c.nome();
        // A character that cannot be printed is shown by its code alone, a tab as U+0009.
        throw Error(QStringLiteral("O campo \"%1\" do registro %2 %3 tem o caractere \"%4\" (U+%5), que o arquivo "
                                   "de remessa não aceita. Corrija o texto; nenhum arquivo foi gravado.")
                        .arg(campo, t.nome(), quem, linha.at(i).isPrint() ? QString(linha.at(i)) : QString())
                        .arg(linha.at(i).unicode(), 4, 16, QLatin1Char('0')));
    }
    return linha;
}

QString Remessa::deMaiusculas(const QString &linha) const
{
    // Folded first, so that a folded letter is upper-cased with the rest.
    const QString texto = m_boleto->RemoveAcentosArqRemessa ? Texto::semAcentos(linha) : linha;
    if (m_layout == LayoutRemessa::c400 && m_banco->perfil().registrosEmMaiusculas)
        return Texto::maiusculasAscii(texto);
    return texto;
}

void Remessa::conferirComprimento(const QString &linha, const QString &origem) const
{
    const QList<int> &aceitos =
        m_layout == LayoutRemessa::c240 ? m_banco->perfil().comprimentos240 : m_banco->perfil().comprimentos400;
    // Receives the line as it will be stored, so a length changed by folding or by an ajuste is
    // caught too. The message quotes just the first accepted length.
    if (!aceitos.contains(int(linha.size())))
        throw Error(QStringLiteral("O registro %1 saiu com %2 posições; o leiaute CNAB %3 do banco %4 pede %5. "
                                   "Nenhum arquivo foi gravado.")
                        .arg(origem)
                        .arg(linha.size())
                        .arg(layoutTexto(), m_banco->Nome(), QString::number(aceitos.value(0))));
}

void Remessa::adicionar(const QString &linha, const QString &origem)
{
    const QString final = deMaiusculas(linha);
    conferirComprimento(final, origem);
    m_linhas.append(final);
}

void Remessa::adicionarHeaders240(const Valores &valores, const std::function<QString(const QString &)> &ajuste)
{
    const QString arquivo = montar(QStringLiteral("header_arquivo"), valores, nullptr);
    adicionar(ajuste ? ajuste(arquivo) : arquivo, QStringLiteral("header de arquivo"));
    const QString lote = montar(QStringLiteral("header_lote"), valores, nullptr);
    adicionar(ajuste ? ajuste(lote) : lote, QStringLiteral("header de lote"));
}

void Remessa::adicionarDetalhe(const QString &linha, const Titulo &titulo)
{
    const QString final = deMaiusculas(linha);
    conferirComprimento(final, QStringLiteral("do ") + titulo.identificacao());
    m_linhas.append(final);
    // Counted after the checks, so a refused line leaves no gap in the numbering.
    ++m_registrosDeDetalhe;
}

void Remessa::adicionarSegmentos(const QStringList &segmentos, Valores &valores, const Titulo &titulo,
                                 const std::function<QString(const QString &)> &ajuste)
{
    for (const QString &segmento : segmentos) {
        // Set anew for each segment, since adicionarDetalhe advances the count: after 3 detail
        // lines, two segments get 4 and 5. The caller's valores keeps the last number.
        valores.insert(QStringLiteral("sequencia"), m_registrosDeDetalhe + 1);
        const QString linha = montar(segmento, valores, &titulo);
        adicionarDetalhe(ajuste ? ajuste(linha) : linha, titulo);
    }
}

void Remessa::tituloEscrito(const Titulo &titulo)
{
    // No new line since the last mark means the title wrote nothing, so it is not counted. With
    // the mark at 2 and two segments added, the size is 4: the title counts and the mark moves to
    // 4.
    if (m_linhas.size() == m_linhasNoInicioDoTitulo)
        return;
    m_linhasNoInicioDoTitulo = int(m_linhas.size());
    ++m_titulos;
    m_valor += titulo.ValorDocumento();
}

void Remessa::zerarContadores()
{
    m_registrosDeDetalhe = 0;
    m_titulos = 0;
    m_valor = Currency();
    // The lines themselves stay, so proximaSequencia runs on; only the mark for the next title
    // moves up.
    m_linhasNoInicioDoTitulo = int(m_linhas.size());
}

} // namespace vx::boleto
