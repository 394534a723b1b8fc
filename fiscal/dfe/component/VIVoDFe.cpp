/*
 * Reports errors, writes XML files, and finds schema files and web service endpoints for the
 * fiscal components. GerarException and Gravar tell the log hook of a failure first and raise only
 * if it was not marked handled, so their callers must also cope with a normal return after an
 * error. An endpoint lookup loads the table on first use, then lets the schema files on disk
 * decide the version.
 */
#include "fiscal/dfe/component/VIVoDFe.h"

#include "core/util/Error.h"
#include "fiscal/dfe/TextoXml.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace vx::dfe {

using namespace Qt::StringLiterals;

TVIVoDFe::TVIVoDFe(FabricaDeConfiguracoes fabrica)
    : m_cancelar(std::make_shared<std::atomic<bool>>(false)), m_espera(std::make_shared<TEsperaReal>())
{
    m_configuracoes = fabrica ? fabrica(this) : std::make_unique<TConfiguracoes>(this);
    // The security layer shares the flag that Cancelar() sets and IniciarOperacao() clears; both
    // must keep storing to this same object, since a replacement flag would not reach it.
    m_ssl.setCancelamento(m_cancelar);
    m_ssl.setTimeOut(m_configuracoes->WebServices().TimeOut());
}

TVIVoDFe::~TVIVoDFe() = default;

void TVIVoDFe::FazerLog(const QString &msg, bool &tratado)
{
    // Reset first, so an empty message or a missing hook counts as not handled and the caller
    // raises.
    tratado = false;
    if (!msg.isEmpty() && OnGerarLog)
        OnGerarLog(msg, tratado);
}

void TVIVoDFe::GerarException(const QString &msg, const std::exception *e)
{
    QString texto = msg;
    if (e)
        texto = msg.isEmpty() ? MensagemDaExcecao(*e) : msg + u"\r\n"_s + MensagemDaExcecao(*e);
    bool tratado = false;
    FazerLog(u"ERRO: "_s + texto, tratado);
    if (!tratado)
        throw EVIVoDFeException(texto);
}

void TVIVoDFe::Progresso(const QString &texto) const
{
    if (OnProgresso)
        OnProgresso(texto);
}

bool TVIVoDFe::Gravar(const QString &nomeArquivo, const QString &conteudoXML, const QString &aPath,
                      bool conteudoEhUTF8)
{
    try {
        // Backslashes become slashes so both styles split alike: C:\notas\a.xml gives the folder
        // C:/notas and the file a.xml. A name ending in a slash has no file part and is refused;
        // /a.xml has an empty folder and so falls through to aPath.
        QString nome = nomeArquivo;
        nome.replace(u'\\', u'/');
        const qsizetype barra = nome.lastIndexOf(u'/');
        const QString arquivo = nome.mid(barra + 1);
        if (arquivo.trimmed().isEmpty())
            throw EVIVoDFeException(u"Nome de arquivo não informado"_s);
        QString pasta = barra >= 0 ? nome.left(barra) : QString();
        if (pasta.isEmpty())
            pasta = aPath.trimmed();
        if (pasta.isEmpty())
            pasta = Configuracoes().Arquivos().PathSalvar();
        pasta = QDir::fromNativeSeparators(pasta);
        if (!pasta.endsWith(u'/'))
            pasta += u'/';

        QString texto = conteudoXML;
        texto.remove(u"<-><->"_s);
        // A text given as UTF-8 only gets the declaration it lacks; any
        // other is put in the UTF-8 normal form.
        if (conteudoEhUTF8 && !DeclaraUtf8(texto))
            texto = QString::fromLatin1(DeclaracaoUtf8) + texto;
        else
            texto = NormalizarXmlUtf8(texto);
        if (!QDir().mkpath(pasta))
            throw EVIVoDFeException(u"Erro ao salvar. Não foi possível criar a pasta %1"_s.arg(pasta));
        QSaveFile f(pasta + arquivo);
        const QByteArray bytes = texto.toUtf8();
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
            throw vx::Error(f.errorString());
        return true;
    } catch (const EVIVoDFeException &e) {
        // Handled apart from the other exceptions so that the text stays as it is; GerarException
        // would put "Erro ao salvar." in front of it.
        bool tratado = false;
        FazerLog(u"ERRO: "_s + e.message(), tratado);
        if (!tratado)
            throw;
        return false;
    } catch (const std::exception &e) {
        GerarException(u"Erro ao salvar."_s, &e);
        return false;
    }
}

// ---------------------------------------------------------------- schemas

QString TVIVoDFe::NomeServicoToNomeSchema(const QString &) const { return {}; }
QString TVIVoDFe::GetNomeModeloDFe() const { return {}; }
QString TVIVoDFe::GetNameSpaceURI() const { return {}; }

// Takes the text between the first _v and the next .xsd: for abc_v4.00.xsd, v is 3 and xsd is 9,
// so four characters from position 5 give 4.00.
QString TVIVoDFe::ObterVersaoArqSchema(const QString &nomeArquivo)
{
    const qsizetype v = nomeArquivo.indexOf(u"_v"_s);
    if (v < 0)
        return {};
    const qsizetype xsd = nomeArquivo.indexOf(u".xsd"_s, v + 2);
    if (xsd < 0)
        return nomeArquivo.mid(v + 2, nomeArquivo.size() - v - 3);
    return nomeArquivo.mid(v + 2, xsd - v - 2);
}

QString TVIVoDFe::VersaoSchemaToStr(double versao)
{
    return versao <= 0 ? QString() : VersaoComDuasCasas(versao);
}

double TVIVoDFe::StrToVersaoSchema(const QString &texto)
{
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    return ok ? v : 0;
}

QString TVIVoDFe::LocalizarArquivoSchema(const QString &nomeSchema, double &versao)
{
    if (nomeSchema.isEmpty())
        return {};
    const QString pasta = Configuracoes().Arquivos().PathSchemas();
    if (pasta != m_pastaDosSchemas) {
        m_schemas.clear();
        m_pastaDosSchemas = pasta;
    }
    // A list once filled is kept until the folder setting changes, so files added later go unseen;
    // an empty folder is read again on the next call.
    if (m_schemas.isEmpty()) {
        m_schemas = QDir(pasta).entryList({u"*.xsd"_s}, QDir::Files, QDir::Name);
        if (m_schemas.isEmpty())
            throw EVIVoDFeException(u"Nenhum arquivo de Schema encontrado na pasta: \r\n"_s + pasta);
    }
    const QString procurado =
        versao <= 0 ? nomeSchema + u".xsd"_s : nomeSchema + u"_v"_s + VersaoSchemaToStr(versao) + u".xsd"_s;
    QString achado;
    double melhor = 0;
    for (const QString &s : std::as_const(m_schemas))
        if (s.compare(procurado, Qt::CaseInsensitive) == 0) {
            achado = s;
            melhor = versao;
        }
    // With no exact file, the nearest lower version is taken. Asked for 4.00 with _v3.10 and
    // _v4.01 present, 310 is within 400 and becomes the best, 401 is skipped, and versao leaves as
    // 3.10. Rounding to hundredths keeps binary fractions from upsetting the comparison.
    if (achado.isEmpty() && versao > 0) {
        for (const QString &s : std::as_const(m_schemas)) {
            if (!s.startsWith(nomeSchema + u"_v"_s))
                continue;
            const double v = StrToVersaoSchema(ObterVersaoArqSchema(s));
            if (v > 0 && v > melhor && std::llround(v * 100) <= std::llround(versao * 100)) {
                melhor = v;
                achado = s;
            }
        }
    }
    versao = melhor;
    // Joined without a separator, so PathSchemas must end in one.
    return achado.isEmpty() ? QString() : pasta + achado;
}

// ---------------------------------------------------------- endpoint table

void TVIVoDFe::LerParamsIni(bool apenasSeNaoLido)
{
    if (apenasSeNaoLido && m_tabela.Carregada())
        return;
    TWebServicesConf &ws = Configuracoes().WebServices();
    if (ws.Params.isEmpty())
        ws.LerParams();
    m_tabela.Carregar(ws.Params.join(u'\n'));
}

TTabelaDeServicos &TVIVoDFe::Tabela()
{
    LerParamsIni(true);
    return m_tabela;
}

TTabelaDeServicos::Servico TVIVoDFe::LerServicoDeParams(const QString &modeloDFe, const QString &uf,
                                                       TVIVoTipoAmbiente tipoAmbiente, const QString &nomeServico,
                                                       double versao)
{
    TTabelaDeServicos::Servico s =
        Tabela().LerServicoDeParams(modeloDFe, uf, tipoAmbiente == TVIVoTipoAmbiente::taProducao, nomeServico, versao,
                                    Configuracoes().WebServices().NomeRecurso());
    const QString schema = NomeServicoToNomeSchema(nomeServico);
    // The schema found overrides the table's version: a service asked at 4.00 whose best schema is
    // 3.10 gets Versao 3.10. When none fits, v comes back as 0 and the table's version stays. A
    // folder without schemas raises here, so asking just for a URL can fail too.
    if (!schema.isEmpty()) {
        double v = versao;
        LocalizarArquivoSchema(schema, v);
        if (v > 0)
            s.Versao = v;
    }
    return s;
}

double TVIVoDFe::LerVersaoDeParams(const QString &modeloDFe, const QString &uf, TVIVoTipoAmbiente tipoAmbiente,
                                   const QString &nomeServico, double versaoBase)
{
    return LerServicoDeParams(modeloDFe, uf, tipoAmbiente, nomeServico, versaoBase).Versao;
}

QString TVIVoDFe::LerURLDeParams(const QString &modeloDFe, const QString &uf, TVIVoTipoAmbiente tipoAmbiente,
                                 const QString &nomeServico, double versaoBase)
{
    return LerServicoDeParams(modeloDFe, uf, tipoAmbiente, nomeServico, versaoBase).URL;
}

// ------------------------------------------------------------ cancellation

void TVIVoDFe::Cancelar() { m_cancelar->store(true); }
// Must run before the work starts, as it also erases a cancellation requested just before it.
void TVIVoDFe::IniciarOperacao() { m_cancelar->store(false); }

} // namespace vx::dfe
