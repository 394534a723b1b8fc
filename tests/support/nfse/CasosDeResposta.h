#pragma once

#include "tests/support/StandIn.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace vx::test {

// The reply cases of the city stand-ins, each a folder of a family's answers
// (a family need not have them all).
enum class CasoDeResposta {
    Sucesso, Erros, Alertas, Falha, FalhaSemCodigo, Http500, Vazio, Atrasado, Derrubado,
    // A reply declaring an entity, one of 20 MB, and a web page sent as success.
    Entidade, Grande, Pagina
};
// The case's folder name ("sucesso", "falha-sem-codigo").
QString NomeDoCaso(CasoDeResposta caso);

// The answers of a city stand-in, kept as files: one folder per case under
// tests/fiscal/nfse/data/respostas/<family>/, holding "resposta.ini" and the bodies.
//
//   [Resposta]
//   Status=200              ; HTTP status
//   ContentType=text/xml    ; none: no Content-Type header
//   AtrasoMs=30000          ; answers late
//   Derrubar=1              ; closes the connection without answering
//   Corpo=mensagem          ; "mensagem": the body files; "nenhum": empty;
//                           ; any other word is for the stand-in to read
//   Arquivo=corpo.html      ; the body file of every operation
//   Motivo=..., ComCodigo=1 ; the reason of a fault and whether it has a code
//   Tamanho=20971520        ; "{{enchimento}}" in the body: that many letters
//
// The body of an operation is "<operation>.<ext>", else "corpo.<ext>". In a
// body "{{name}}" becomes the stand-in's value of that name, and
// "{{gzip:file}}" the Base64 of that file of the folder (its names replaced
// too) compressed by the gzip tool.
class CasosDeResposta
{
public:
    explicit CasosDeResposta(const QString &familia, const QString &extensao);

    struct Resposta
    {
        StandInResponse http;
        QString corpo; // the Corpo key
        QString motivo;
        bool comCodigo = true;
    };
    // Raises std::runtime_error when the case or its body is missing: a
    // stand-in without its answer is a broken fixture, not a reply.
    Resposta Ler(CasoDeResposta caso, const QString &operacao, const QHash<QString, QByteArray> &valores) const;
    QString Pasta(const QString &caso) const;

private:
    QByteArray substituir(const QString &pasta, QByteArray texto, const QHash<QString, QByteArray> &valores) const;
    QString m_raiz, m_extensao;
};

// The tool over bytes given on its standard input; its output, or empty
// with `erro` set.
QByteArray ExecutarComEntrada(const QString &programa, const QStringList &args, const QByteArray &entrada,
                              QString *erro = nullptr);

} // namespace vx::test
