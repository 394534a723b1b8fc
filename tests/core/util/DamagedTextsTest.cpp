// The original program lost its accented letters in a few texts (in "mês"
// and "Ligações" a "?" took each accented letter's place). This scan reads the string
// literals of every source file of the program and its tests and finds no
// "?" standing between two letters, so a damaged text cannot come back.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include "vx_source_dir.h"

using namespace Qt::StringLiterals;

namespace {

struct Literal
{
    QString text;
    int line = 0;
};

// The string literals of a C++ source (ordinary, prefixed and raw), with
// comments and character literals skipped. Escapes are kept as written.
QList<Literal> literaisDoFonte(const QString &fonte)
{
    QList<Literal> literais;
    int linha = 1;
    const qsizetype n = fonte.size();
    const auto letraDeIdentificador = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = fonte[i];
        if (c == u'\n') {
            ++linha;
        } else if (c == u'/' && i + 1 < n && fonte[i + 1] == u'/') {
            while (i < n && fonte[i] != u'\n')
                ++i;
            --i;
        } else if (c == u'/' && i + 1 < n && fonte[i + 1] == u'*') {
            for (i += 2; i + 1 < n && !(fonte[i] == u'*' && fonte[i + 1] == u'/'); ++i)
                linha += fonte[i] == u'\n' ? 1 : 0;
            ++i;
        } else if (c == u'\'') {
            // A digit separator (1'000) is no character literal.
            if (i > 0 && fonte[i - 1].isDigit())
                continue;
            for (++i; i < n && fonte[i] != u'\'' && fonte[i] != u'\n'; ++i)
                if (fonte[i] == u'\\')
                    ++i;
        } else if (c == u'"') {
            const bool cru = i > 0 && fonte[i - 1] == u'R' && (i < 2 || !letraDeIdentificador(fonte[i - 2])
                                                               || fonte.mid(i - 3, 2) == u"u8"
                                                               || QStringView(u"uUL").contains(fonte[i - 2]));
            Literal l;
            l.line = linha;
            if (cru) {
                const qsizetype abre = fonte.indexOf(u'(', i);
                const QString fim = u')' + fonte.mid(i + 1, abre - i - 1) + u'"';
                const qsizetype fecha = fonte.indexOf(fim, abre);
                if (abre < 0 || fecha < 0)
                    break;
                l.text = fonte.mid(abre + 1, fecha - abre - 1);
                linha += int(l.text.count(u'\n'));
                i = fecha + fim.size() - 1;
            } else {
                for (++i; i < n && fonte[i] != u'"' && fonte[i] != u'\n'; ++i) {
                    if (fonte[i] == u'\\' && i + 1 < n)
                        l.text += fonte[i++];
                    l.text += fonte[i];
                }
            }
            literais << l;
        }
    }
    return literais;
}

// Each "?" run between two letters, unless a query parameter follows it
// ("…/qrcode?p=…") or a web service's description is asked for ("…?wsdl"). A question mark at the end of a word ("Deseja sair do
// sistema?") or a SQL placeholder (" = ? AND") has no letter on both sides.
QStringList trechosDanificados(const QString &texto)
{
    static const QRegularExpression letraInterrogacaoLetra(u"[A-Za-zÀ-ÖØ-öø-ÿ]\\?+[A-Za-zÀ-ÖØ-öø-ÿ]"_s);
    static const QRegularExpression parametro(u"^([A-Za-z_][A-Za-z0-9_]*=|wsdl\\b)"_s,
                                              QRegularExpression::CaseInsensitiveOption);
    QStringList trechos;
    for (auto it = letraInterrogacaoLetra.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype depois = m.capturedEnd() - 1;
        if (parametro.match(QStringView(texto).mid(depois)).hasMatch())
            continue;
        trechos << texto.mid(qMax<qsizetype>(0, m.capturedStart() - 10), m.capturedLength() + 20);
    }
    return trechos;
}

struct CasoDeTexto
{
    const char *nome;
    const char *texto;
    bool danificado;
};

class DamagedTextRule : public ::testing::TestWithParam<CasoDeTexto>
{
};

// The damaged samples mark the lost letter with "#", so that this file
// holds no damaged text of its own; the test puts the "?" back.
static QString comPerda(const char *texto)
{
    return QString::fromUtf8(texto).replace(u'#', u'?');
}

TEST_P(DamagedTextRule, FindsALetterLostToAQuestionMarkAndNothingElse)
{
    EXPECT_EQ(!trechosDanificados(comPerda(GetParam().texto)).isEmpty(), GetParam().danificado);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DamagedTextRule,
    ::testing::Values(CasoDeTexto{"one_lost_letter", "Ranking de vendas anual m#s-a-m#s", true},
                      CasoDeTexto{"two_lost_letters", "Liga##es", true},
                      CasoDeTexto{"lost_after_an_accent", "Atualização da vers#o", true},
                      CasoDeTexto{"lost_capital", "N#O INFORMADO", true},
                      CasoDeTexto{"question", "Deseja sair do sistema?", false},
                      CasoDeTexto{"question_in_the_middle", "Confirma? (S/N)", false},
                      CasoDeTexto{"sql_placeholders", "WHERE CODUSU = ? AND CODEMP = ?", false},
                      CasoDeTexto{"url_query", "https://www.nfce.fazenda.sp.gov.br/qrcode?p=3526|2|2", false},
                      CasoDeTexto{"url_query_word", "ConsultaQRCode.aspx?chNFe=35", false},
                      CasoDeTexto{"url_wsdl", "/webservice/index/homologacao?wsdl", false},
                      CasoDeTexto{"lost_before_wsdl_like_word", "Configura##o wsdl", true},
                      CasoDeTexto{"accented_text", "Código não cadastrado!", false}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(DamagedTexts, LiteralsAreReadWithoutCommentsAndWithEscapesAndRawStrings)
{
    const QString fonte = comPerda(R"x(// um coment#rio: "m#s"
auto a = u"Liga\"##es"_s; /* "vers#o" */ char c = '"'; int d = 1'000;
auto b = R"(cr#tico)"; auto e = u8R"y(a)"b)y";
)x");
    const QList<Literal> l = literaisDoFonte(fonte);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].text, comPerda(R"(Liga\"##es)"));
    EXPECT_EQ(l[0].line, 2);
    EXPECT_EQ(l[1].text, comPerda("cr#tico"));
    EXPECT_EQ(l[1].line, 3);
    EXPECT_EQ(l[2].text, uR"z(a)"b)z"_s);
}

TEST(DamagedTexts, NoProgramTextHasAQuestionMarkForALetter)
{
    const QString raiz = QString::fromUtf8(VX_SOURCE_DIR);
    // This file holds damaged samples of its own.
    const QString esteArquivo = u"tests/core/util/DamagedTextsTest.cpp"_s;
    int arquivos = 0;
    int literais = 0;
    bool achouUmTextoConhecido = false;
    QStringList achados;
    for (const QString &pasta : {u"core"_s, u"app"_s, u"fiscal"_s, u"installer"_s, u"tests"_s, u"bench"_s}) {
        QDirIterator it(raiz + u'/' + pasta, {u"*.cpp"_s, u"*.h"_s, u"*.inc"_s, u"*.def"_s, u"*.in"_s}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString caminho = it.next();
            if (QDir(raiz).relativeFilePath(caminho) == esteArquivo)
                continue;
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
            ++arquivos;
            for (const Literal &l : literaisDoFonte(QString::fromUtf8(f.readAll()))) {
                ++literais;
                achouUmTextoConhecido = achouUmTextoConhecido || l.text == u"Não existe caixa aberto!";
                for (const QString &trecho : trechosDanificados(l.text))
                    achados << u"%1:%2: …%3…"_s.arg(QDir(raiz).relativeFilePath(caminho)).arg(l.line).arg(trecho);
            }
        }
    }
    // The scan read the real tree, as UTF-8.
    EXPECT_GT(arquivos, 300);
    EXPECT_GT(literais, 5000);
    EXPECT_TRUE(achouUmTextoConhecido);
    EXPECT_TRUE(achados.isEmpty()) << achados.join(u'\n').toStdString();
}

} // namespace
