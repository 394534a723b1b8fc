/*
 * Collects, as sentences for the user, what would stop an NFC-e from being issued, without writing
 * anything. Problemas looks up the city code and then joins the answers of three checks, on the
 * issuer, the certificate and the products, so one call reports problems from all of them. The
 * product check reads the rows in one query and hands each to the static ProblemasDoProduto, which
 * works on plain values and needs no database. Mensagem turns a list with problems into the text
 * shown.
 */
#include "fiscal/nfe/envio/ProntidaoDaNFCe.h"

#include "core/db/Session.h"
#include "core/util/Celulas.h"
#include "core/util/Clock.h"
#include "core/util/TextFold.h"
#include "fiscal/dfe/Errors.h"
#include "fiscal/dfe/crypto/Certificado.h"
#include "fiscal/nfe/envio/GruposDoDocumento.h"

#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>

namespace vx::nfe {

using namespace Qt::StringLiterals;

ProntidaoDaNFCe::ProntidaoDaNFCe(Session &session, const Clock &relogio) : m_session(session), m_relogio(relogio) {}

QStringList ProntidaoDaNFCe::ProblemasDoEmitente(const TT_EMP &e, const QString &ibgeDaCidade)
{
    QStringList p;
    // APELIDO names the company in the messages, and DEEMP stands in when it is blank.
    const QString nome = e.APELIDO().trimmed().isEmpty() ? e.DEEMP().trimmed() : e.APELIDO().trimmed();
    // Only digits are counted, so a punctuated CNPJ passes as well as a bare one.
    if (TextFold::digitsOnly(e.CNPJEMP()).size() != 14)
        p << u"A empresa %1 não tem CNPJ no cadastro: a NFC-e só é emitida por CNPJ."_s.arg(nome);
    if (TextFold::digitsOnly(e.IEEMP()).isEmpty())
        p << u"A empresa %1 não tem a inscrição estadual no cadastro."_s.arg(nome);
    if (ibgeDaCidade.trimmed().size() != 7)
        p << u"A cidade da empresa (%1 - %2) não tem o código do IBGE no cadastro de cidades."_s.arg(
            e.CIDEMP().trimmed(), e.ESTEMP().trimmed());
    if (e.NRTOKEN().trimmed().isEmpty() || e.IDCSC() <= 0)
        p << u"Informe o CSC e o ID do CSC da empresa (Cadastro da Empresa, aba da nota fiscal): sem eles a NFC-e "
             "não tem o QR Code."_s;
    return p;
}

QStringList ProntidaoDaNFCe::ProblemasDoCertificado(const TT_EMP &e) const
{
    // Each step needs the one before it, so the first failure is returned alone: no path, then no
    // file, then a certificate that does not open or is out of its validity.
    const QString arquivo = e.CAMINHODOCERTIFICADO().trimmed();
    if (arquivo.isEmpty())
        return {u"Informe o certificado digital A1 da empresa (Caminho do Certificado e Senha): sem ele a NFC-e não "
                "é assinada."_s};
    if (!QFileInfo(arquivo).isFile())
        return {u"O arquivo do certificado digital não foi encontrado: %1"_s.arg(arquivo)};
    // Opening the certificate with its password and checking its validity against the injected
    // clock both report by raising Error, whose message becomes the problem. Exceptions of other
    // types go on to the caller.
    try {
        QByteArray senha = e.SENHADOCERTIFICADO().toUtf8();
        const dfe::CertificadoA1 certificado = dfe::CertificadoA1::carregarArquivo(arquivo, senha);
        certificado.verificarValidade(m_relogio);
    } catch (const Error &erro) {
        return {u"O certificado digital não pode ser usado: %1"_s.arg(erro.message())};
    }
    return {};
}

QStringList ProntidaoDaNFCe::ProblemasDosProdutos(const TT_EMP &empresa, const QList<int> &produtos) const
{
    QStringList p;
    // Without this return the query below would be built with an empty IN list.
    if (produtos.isEmpty())
        return p;
    const bool simples = GruposDoDocumento::Simples(empresa);
    QStringList marcas;
    QVariantList codigos;
    // The set drops repeated products, so 7, 7, 9 gives two markers and two values. Its order does
    // not matter because the query sorts by CDITEM.
    for (int c : QSet<int>(produtos.begin(), produtos.end())) {
        marcas << u"?"_s;
        codigos << c;
    }
    // The rate comes from a subquery, so a product whose situation has no T_CST row still comes
    // back, with NULL in the last column.
    QSqlQuery q = m_session.exec(
        u"SELECT I.CDITEM, I.DEITEM, I.UNDVEN, I.CODCST, I.CLASFIS, "
        "(SELECT MAX(C.ICMS_L) FROM T_CST C WHERE C.CODCST = I.CODCST) "
        "FROM T_ITENS I WHERE I.CDITEM IN (%1) ORDER BY I.CDITEM"_s.arg(marcas.join(u", "_s)),
        codigos);
    while (q.next()) {
        const QString produto = u"%1 - %2"_s.arg(q.value(0).toString(), q.value(1).toString().trimmed());
        // ProblemasDoProduto takes the NCM before the situation while the query selects CODCST
        // before CLASFIS, hence column 4 ahead of column 3.
        for (const QString &problema :
             ProblemasDoProduto(q.value(2).toString(), q.value(4).toString(), q.value(3).toString(), simples))
            p << u"Produto %1: %2"_s.arg(produto, problema);
        // The rate of a registered situation; one the register lacks is told by the send.
        if (const QString s = q.value(5).isNull() ? QString()
                                                  : GruposDoDocumento::ProblemaDaAliquota(
                                                        q.value(3).toString(), ValorDaCelula(q.value(5)), simples);
            !s.isEmpty())
            p << u"Produto %1: %2"_s.arg(produto, s);
    }
    return p;
}

QStringList ProntidaoDaNFCe::ProblemasDoProduto(const QString &unidade, const QString &ncm, const QString &codcst,
                                                bool simples)
{
    QStringList p;
    if (unidade.trimmed().isEmpty())
        p << u"Informe a unidade de medida do produto."_s;
    // Dots are ignored: 1234.56.78 counts as 8 digits.
    if (TextFold::digitsOnly(ncm).size() != 8)
        p << u"Informe a classificação fiscal (NCM) do produto, com 8 dígitos."_s;
    if (const QString s = GruposDoDocumento::ProblemaDaSituacao(codcst, simples); !s.isEmpty())
        p << s;
    return p;
}

QStringList ProntidaoDaNFCe::Problemas(const TT_EMP &empresa, const QList<int> &produtos) const
{
    // A city that is not registered gives NULL, passed on as empty text, which fails the
    // seven-character test in ProblemasDoEmitente.
    const QVariant ibge = m_session.scalar(u"SELECT MAX(IBGE) FROM T_CID WHERE DECID = ? AND UF = ?"_s,
                                           {empresa.CIDEMP().trimmed(), empresa.ESTEMP().trimmed()});
    QStringList p = ProblemasDoEmitente(empresa, ibge.isNull() ? QString() : QString::number(ibge.toLongLong()));
    p += ProblemasDoCertificado(empresa);
    p += ProblemasDosProdutos(empresa, produtos);
    return p;
}

QString ProntidaoDaNFCe::Mensagem(const QStringList &problemas)
{
    // The first dash is written here and join adds the others, so an empty list would still show
    // one bare dash; call it only when there are problems.
    return u"A venda não foi gravada: a NFC-e não poderia ser emitida.\n\n- "_s + problemas.join(u"\n- "_s) +
           u"\n\nCorrija o cadastro e finalize a venda de novo."_s;
}

} // namespace vx::nfe
