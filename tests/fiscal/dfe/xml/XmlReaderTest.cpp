/*
 * Checks a base XML reader through a small subclass whose LerXml parses the text held in Arquivo.
 * One test sets Arquivo by hand, parses it and looks fields up among the root's children. The
 * other lets CarregarArquivo fill Arquivo from a file or a stream and compares the text, without
 * parsing it.
 */
#include "fiscal/dfe/Decimal.h"
#include "fiscal/dfe/xml/XmlReader.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

using namespace vx::dfe;
using namespace Qt::StringLiterals;

namespace {
class Leitor : public TVIVoXmlReader
{
public:
    bool LerXml() override
    {
        Document().LoadFromXml(Arquivo);
        return true;
    }
};

const TVIVoXmlNode *filho(Leitor &l, const QString &nome)
{
    // The node belongs to the reader's document, so the reader must outlive the pointer. Only
    // direct children of the root are searched.
    return l.Document().Root()->Childrens().Find(nome);
}
} // namespace

TEST(XmlReaderBase, TypedFieldsAndTheCnpjOrCpfOfAParty)
{
    Leitor l;
    l.Arquivo = u"<r><soCpf><CPF>52998224725</CPF></soCpf>"
                "<cnpjVazio><CNPJ>  </CNPJ><CPF>52998224725</CPF></cnpjVazio>"
                "<ambos><CNPJ>11222333000181</CNPJ><CPF>52998224725</CPF></ambos>"
                "<nenhum><xNome>X</xNome></nenhum></r>"_s;
    ASSERT_TRUE(l.LerXml());
    EXPECT_EQ(TVIVoXmlReader::ObterCNPJCPF(filho(l, u"soCpf"_s)), u"52998224725");
    // A CNPJ of two blanks counts as missing and the CPF is taken; when both are filled, the CNPJ
    // wins.
    EXPECT_EQ(TVIVoXmlReader::ObterCNPJCPF(filho(l, u"cnpjVazio"_s)), u"52998224725");
    EXPECT_EQ(TVIVoXmlReader::ObterCNPJCPF(filho(l, u"ambos"_s)), u"11222333000181");
    EXPECT_EQ(TVIVoXmlReader::ObterCNPJCPF(filho(l, u"nenhum"_s)), u"");
    const TVIVoXmlNode *ausente = filho(l, u"vProd"_s);
    EXPECT_EQ(TVIVoXmlReader::ObterConteudo(ausente, TVIVoTipoCampo::tcDe2).value<Decimal>().toString(2), u"0.00");
    EXPECT_EQ(TVIVoXmlReader::ObterConteudo(ausente, TVIVoTipoCampo::tcStr).toString(), u"");
}

TEST(XmlReaderBase, AFileIsKeptAsLinesAndAStreamAsItComes)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(u"uma-linha.xml"_s);
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<a>Jo\xc3\xa3o</a>");
    }
    Leitor l;
    ASSERT_TRUE(l.CarregarArquivo(caminho));
    // The file has no line break, yet its single line comes back ended by CR LF.
    EXPECT_EQ(l.Arquivo, u"<a>João</a>\r\n");

    // From the stream's own position to its end, line breaks as they are.
    QByteArray bytes = "lixo<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>Jo\xe3o</a>\n<b/>";
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    // Skips the four bytes of "lixo", so reading starts at the declaration.
    buffer.seek(4);
    Leitor s;
    ASSERT_TRUE(s.CarregarArquivo(buffer));
    EXPECT_EQ(s.Arquivo, u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>João</a>\n<b/>");
    EXPECT_TRUE(buffer.atEnd());
}
