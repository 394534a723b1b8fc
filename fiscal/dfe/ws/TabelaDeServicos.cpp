/*
 * Finds the address, namespace and action of a web service in an INI table, for a model, place,
 * environment and version. The text is the built-in one or a file's, and Carregar must parse it
 * before a lookup. LerServicoDeParams walks from section to section through "Usar" and calls
 * LerServicoChaveDeParams, which settles the version, for the address and then for the two values
 * that go with it.
 */
#include "fiscal/dfe/ws/TabelaDeServicos.h"

#include "fiscal/dfe/Errors.h"

#include <QFile>
#include <QStringDecoder>

namespace vx::dfe {

namespace detail {
extern const char *const kVIVoNFeServicos;
}

using namespace Qt::StringLiterals;

QString VersaoComDuasCasas(double versao)
{
    return QString::number(versao, 'f', 2);
}

QString TTabelaDeServicos::TextoEmbutido()
{
    return QString::fromUtf8(detail::kVIVoNFeServicos);
}

QString TTabelaDeServicos::LerArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EVIVoDFeException(u"Não foi possível ler a tabela de serviços %1: %2"_s.arg(arquivo, f.errorString()));
    QByteArray bytes = f.readAll();
    // The mark goes before decoding, so that the Windows-1252 fallback, which reads the same bytes
    // again, does not turn it into three stray characters ahead of the first section.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8.decode(bytes);
    if (utf8.hasError())
        texto = QStringDecoder("windows-1252").decode(bytes);
    return texto;
}

void TTabelaDeServicos::Carregar(const QString &texto)
{
    m_ini = vx::IniFile::fromText(texto);
    m_carregada = true;
}

bool TTabelaDeServicos::ExisteSecao(const QString &secao) const
{
    for (const QString &s : m_ini.sections())
        if (s.compare(secao, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString TTabelaDeServicos::LerServicoChaveDeParams(const QString &secao, const QString &servico, double &versao) const
{
    if (!ExisteSecao(secao))
        return {};
    const QString prefixo = servico.toUpper() + u'_';
    double melhor = 0;
    QString escolhida;
    if (!m_ini.value(secao, prefixo + VersaoComDuasCasas(versao)).isEmpty()) {
        melhor = versao;
        escolhida = prefixo + VersaoComDuasCasas(versao);
    } else {
        for (const QString &chave : m_ini.keys(secao)) {
            const QString k = chave.toUpper();
            if (!k.startsWith(prefixo))
                continue;
            bool ok = false;
            // A key whose ending is not a plain number is passed over. With 3.10 and 4.00 in the
            // table, asking for 3.50 picks 3.10.
            const double v = k.mid(prefixo.size()).toDouble(&ok);
            // Compared in hundredths: 3.10 written in the table is the 3.10 asked for.
            if (ok && v > melhor && std::llround(v * 100) <= std::llround(versao * 100)) {
                melhor = v;
                escolhida = chave;
            }
        }
    }
    versao = melhor;
    return melhor > 0 ? m_ini.value(secao, escolhida) : m_ini.value(secao, servico);
}

TTabelaDeServicos::Servico TTabelaDeServicos::LerServicoDeParams(const QString &modelo, const QString &uf,
                                                                 bool producao, const QString &servico,
                                                                 double versao, const QString &nomeDaTabela) const
{
    if (modelo.isEmpty())
        throw EVIVoDFeException(u"ModeloDFe não pode ser vazio"_s);
    if (uf.isEmpty())
        throw EVIVoDFeException(u"UF não pode ser vazia"_s);
    QString secao = modelo + u'_' + uf + u'_' + (producao ? u'P' : u'H');
    QStringList visitadas;
    Servico out;
    double v = versao;
    auto ler = [&] {
        // Each section is searched for the version asked, not for the lower one an earlier section
        // may have left in v.
        v = versao;
        out.URL = LerServicoChaveDeParams(secao, servico, v);
        // Namespace and action start from the version the address was found at: asked for 4.00 but
        // found at 3.10, they are searched up to 3.10. The copies keep those searches from
        // changing v.
        double vw = v, vs = v;
        const QString wsdl = m_ini.value(secao, u"WSDL"_s);
        const QString soap = m_ini.value(secao, u"SoapAction"_s);
        out.Servico = wsdl.isEmpty() ? QString() : LerServicoChaveDeParams(wsdl, servico, vw);
        out.SoapAction = soap.isEmpty() ? QString() : LerServicoChaveDeParams(soap, servico, vs);
    };
    ler();
    while (out.URL.isEmpty()) {
        // Without this, two sections that name each other in "Usar" would loop forever. The
        // comparison ignores case, as ExisteSecao does.
        if (visitadas.contains(secao, Qt::CaseInsensitive))
            throw EVIVoDFeException(u"Redirecionamento circular detectado: Sessão \"%1\" no arquivo \"%2\""_s.arg(
                secao, nomeDaTabela));
        visitadas << secao;
        if (!ExisteSecao(secao))
            throw EVIVoDFeException(
                u"Sessão \"%1\", não encontrada no arquivo \"%2\""_s.arg(secao, nomeDaTabela));
        const QString usar = m_ini.value(secao, u"Usar"_s);
        if (usar.isEmpty())
            throw EVIVoDFeException(u"URL para o serviço \"%1\" não encontrada na sessão \"%2\" no arquivo \"%3\""_s.arg(
                servico, secao, nomeDaTabela));
        secao = usar;
        ler();
    }
    // v is 0 when the address came from the bare key; the version asked is then reported.
    out.Versao = v > 0 ? v : versao;
    return out;
}

} // namespace vx::dfe
