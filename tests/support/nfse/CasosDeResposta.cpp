#include "tests/support/nfse/CasosDeResposta.h"

#include "core/util/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vx::test {

// Blocks the caller, up to 10 s for the start and 30 s for the end. An empty result can also be a
// success without output, so callers tell the two apart by erro, not by the bytes.
QByteArray ExecutarComEntrada(const QString &programa, const QStringList &args, const QByteArray &entrada,
                              QString *erro)
{
    QProcess p;
    p.start(programa, args);
    if (!p.waitForStarted(10000)) {
        if (erro)
            *erro = programa + u": não iniciou"_s;
        return {};
    }
    p.write(entrada);
    // A program that reads its input to the end, as gzip -c does, would otherwise wait for more
    // until the timeout.
    p.closeWriteChannel();
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        if (erro)
            *erro = programa + u": não terminou em 30 s"_s;
        return {};
    }
    const QByteArray saida = p.readAllStandardOutput();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (erro)
            *erro = programa + u": "_s + QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        return {};
    }
    // Clears what an earlier call may have left, since an empty erro means success.
    if (erro)
        erro->clear();
    return saida;
}

namespace {
QByteArray lerArquivo(const QString &nome)
{
    QFile f(nome);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("caso de resposta sem o arquivo " + nome.toStdString());
    return f.readAll();
}
} // namespace

CasosDeResposta::CasosDeResposta(const QString &familia, const QString &extensao)
    : m_raiz(QStringLiteral(VX_NFSE_TEST_DATA "/respostas/") + familia), m_extensao(extensao)
{
}

QString CasosDeResposta::Pasta(const QString &caso) const { return m_raiz + u'/' + caso; }

QByteArray CasosDeResposta::substituir(const QString &pasta, QByteArray texto,
                                       const QHash<QString, QByteArray> &valores) const
{
    // With the key "Numero" and the value "1001", {{Numero}} becomes 1001. The hash has no fixed
    // order, so a value must not count on its own placeholders being filled.
    for (auto it = valores.constBegin(); it != valores.constEnd(); ++it)
        texto.replace("{{" + it.key().toUtf8() + "}}", it.value());
    static const QRegularExpression gzip(u"\\{\\{gzip:([A-Za-z0-9_.-]+)\\}\\}"_s);
    QString t = QString::fromUtf8(texto);
    // Each replacement shifts the offsets, so the search starts again from the beginning; Base64
    // has no braces, so it adds no new match. The named file is filled in before it is packed, and
    // must not lead back to itself.
    for (QRegularExpressionMatch m = gzip.match(t); m.hasMatch(); m = gzip.match(t)) {
        const QByteArray conteudo = substituir(pasta, lerArquivo(pasta + u'/' + m.captured(1)), valores);
        QString erro;
        const QByteArray compactado = ExecutarComEntrada(u"gzip"_s, {u"-c"_s}, conteudo, &erro);
        if (!erro.isEmpty())
            throw std::runtime_error(erro.toStdString());
        t.replace(m.capturedStart(), m.capturedLength(), QString::fromLatin1(compactado.toBase64()));
    }
    return t.toUtf8();
}

QString NomeDoCaso(CasoDeResposta caso)
{
    using C = CasoDeResposta;
    switch (caso) {
    case C::Sucesso: return u"sucesso"_s;
    case C::Erros: return u"erros"_s;
    case C::Alertas: return u"alertas"_s;
    case C::Falha: return u"falha"_s;
    case C::FalhaSemCodigo: return u"falha-sem-codigo"_s;
    case C::Http500: return u"http500"_s;
    case C::Vazio: return u"vazio"_s;
    case C::Atrasado: return u"atrasado"_s;
    case C::Derrubado: return u"derrubado"_s;
    case C::Entidade: return u"entidade"_s;
    case C::Grande: return u"grande"_s;
    case C::Pagina: return u"pagina"_s;
    }
    return {};
}

CasosDeResposta::Resposta CasosDeResposta::Ler(CasoDeResposta caso, const QString &operacao,
                                               const QHash<QString, QByteArray> &valores) const
{
    const QString pasta = Pasta(NomeDoCaso(caso));
    const QString ini = pasta + u"/resposta.ini"_s;
    if (!QFileInfo::exists(ini))
        throw std::runtime_error("caso de resposta sem resposta.ini: " + ini.toStdString());
    const IniFile d = IniFile::fromText(QString::fromUtf8(lerArquivo(ini)));
    const QString s = u"Resposta"_s;
    Resposta r;
    r.http.status = d.value(s, u"Status"_s, u"200"_s).toInt();
    if (const QString tipo = d.value(s, u"ContentType"_s); !tipo.isEmpty())
        r.http.headers.append(qMakePair(QByteArray("Content-Type"), tipo.toUtf8()));
    r.http.delayMs = d.value(s, u"AtrasoMs"_s, u"0"_s).toInt();
    r.http.dropConnection = d.value(s, u"Derrubar"_s, u"0"_s) == u"1";
    r.corpo = d.value(s, u"Corpo"_s, u"mensagem"_s);
    r.motivo = d.value(s, u"Motivo"_s);
    r.comCodigo = d.value(s, u"ComCodigo"_s, u"1"_s) == u"1";
    // These answers need no body file, so the folder may hold resposta.ini alone.
    if (r.http.dropConnection || r.corpo == u"nenhum" || r.corpo == u"falha")
        return r;
    // For operation "Consultar" and extension "xml" this tries Consultar.xml, then corpo.xml; an
    // Arquivo that does not exist falls back the same way.
    QString arquivo = pasta + u'/' + d.value(s, u"Arquivo"_s, operacao + u'.' + m_extensao);
    if (!QFileInfo::exists(arquivo))
        arquivo = pasta + u"/corpo."_s + m_extensao;
    r.http.body = substituir(pasta, lerArquivo(arquivo), valores).trimmed();
    // A reply too large for any client, made here rather than kept as a file,
    // and put in last: walking megabytes of filler through the text
    // substitutions took longer than the client waits on a loaded machine.
    r.http.body.replace("{{enchimento}}", QByteArray(d.value(s, u"Tamanho"_s, u"0"_s).toLongLong(), 'a'));
    return r;
}

} // namespace vx::test
