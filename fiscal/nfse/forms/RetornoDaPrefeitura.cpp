/*
 * Builds a text report of the city's answer as a list of lines, in a fixed order: the operation,
 * the answer's fields, errors, alerts, then a block per note. Nothing is sent or saved here; the
 * disk is only asked whether a note's file exists.
 */
#include "fiscal/nfse/forms/RetornoDaPrefeitura.h"

#include "fiscal/nfse/core/RespostasNFSe.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace vx::nfse {

namespace {

void eventos(QStringList &l, const QString &titulo, const TNFSeEventoCollection &lista)
{
    // Without this the heading would stand over nothing when the answer brought no errors or
    // alerts.
    if (lista.isEmpty())
        return;
    l << u" "_s << titulo;
    for (const auto &e : lista)
        l << u"Código  : "_s + e.Codigo << u"Mensagem: "_s + e.Descricao << u"Correção: "_s + e.Correcao
          << u"---------"_s;
}

} // namespace

QStringList LinhasDoRetorno(const QString &operacao, const TNFSeWebserviceResponse &r, const QList<NotaDoRetorno> &notas)
{
    QStringList l;
    l << u"Método Executado: "_s + operacao << u" "_s << u"Parâmetros de Envio"_s << u" "_s
      << u"Parâmetros de Retorno"_s;
    // The label stays when the date is invalid; only its value is left blank.
    l << u"Data de Envio : "_s + (r.Data.isValid() ? r.Data.toString(u"dd/MM/yyyy"_s) : QString())
      << u"Numero do Prot: "_s + r.Protocolo << u"Numero da Nota: "_s + r.NumeroNota
      << u"Link          : "_s + r.Link << u"Sucesso       : "_s + (r.Sucesso ? u"True"_s : u"False"_s);
    eventos(l, u"Erro(s):"_s, r.Erros);
    eventos(l, u"Alerta(s):"_s, r.Alertas);
    for (const NotaDoRetorno &n : notas) {
        l << u" "_s << u"NFS-e Numero....: "_s + n.numero << u"Cod. Verificacao: "_s + n.codigoVerificacao
          << u"Prestador.......: "_s + n.prestador << u"Tomador.........: "_s + n.tomador;
        // A note with no file ends its block here, with neither a path nor a line about the disk.
        if (n.arquivo.isEmpty())
            continue;
        l << u"Nome do arquivo.: "_s + QDir::toNativeSeparators(n.arquivo);
        // Told from the disk, not from a setting: what the line says is there.
        l << (QFileInfo(n.arquivo).isFile() ? u"==> Xml da nota salvo na pasta e com o nome informado acima."_s
                                            : u"==> Xml da nota não salvo em disco."_s);
    }
    return l;
}

} // namespace vx::nfse
