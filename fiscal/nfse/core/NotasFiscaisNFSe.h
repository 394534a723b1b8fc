#pragma once

#include "fiscal/nfse/codes/NFSeTipos.h"
#include "fiscal/nfse/core/ComponenteNFSe.h"
#include "fiscal/nfse/model/NFSe.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace vx::nfse {

class TVIVoNFSeX;
class IImpressoraDANFSe;

// One service invoice of the component: its model and the texts that go
// with it (the RPS written from it, the NFS-e the city returned, a mirror),
// the names they were saved under and whether the city confirmed it. The
// texts turn into the model and back through the current provider.
class TNotaFiscal
{
public:
    explicit TNotaFiscal(TVIVoNFSeX &componente);
    TVIVoNFSeX &Componente() const { return m_componente; }
    TNotaFiscal(const TNotaFiscal &) = delete;
    TNotaFiscal &operator=(const TNotaFiscal &) = delete;

    TNFSe &NFSe() { return m_nfse; }
    const TNFSe &NFSe() const { return m_nfse; }
    // The writer's alerts of the last GerarXML.
    const QString &Alertas() const { return m_alertas; }
    QString NomeArq, NomeArqRps;
    bool Confirmada = false;
    QString XmlRps, XmlEspelho;

    // The NFS-e text, with the UTF-8 declaration in front when it declares
    // none.
    QString XmlNfse() const;
    // Reads the text into the model, then keeps it as given.
    void setXmlNfse(const QString &xml);

    // The RPS written from the model into XmlRps (and returned).
    QString GerarXML();
    // Reads a text into the model; the text goes to XmlNfse, XmlEspelho or
    // XmlRps by what the reader recognised.
    bool LerXML(const QString &xml);
    bool LerArqIni(const QString &ini);
    QString GerarNFSeIni() const;
    // How this note prints, as its last read found out; none before a read.
    const std::optional<TImpressaoDaNota> &Impressao() const { return m_impressao; }

    // Saves the NFS-e (txmlNFSe: `nome` with ".xml" when it has no
    // extension, or "<id>-nfse.xml") or the RPS (the full name below). A
    // failed write returns false and leaves its reason in UltimoErro.
    bool GravarXML(const QString &nome = {}, const QString &pasta = {}, TtpXML tipo = TtpXML::txmlRPS);
    // The NFS-e (or the RPS when there is none) in Windows-1252.
    QByteArray GravarStream();
    // `pasta` + `nome`; an empty name is "<id>-rps.xml" (the id made safe
    // as a file name of that folder, or refused), an empty folder the RPS
    // folder of the issuer.
    QString CalcularNomeArquivoCompleto(const QString &nome = {}, const QString &pasta = {}) const;
    const QString &UltimoErro() const { return m_ultimoErro; }

    // Through the component's DANFSE ("Componente DANFSE não associado."
    // without one).
    void Imprimir() const;
    void ImprimirPDF() const;
    // The PDF into `destino`, emptied first; only the system is given to
    // the printer, whose environment stays as it was.
    void ImprimirPDF(QIODevice *destino) const;

    // Mails this note through the component: its text (GravarStream) as
    // "<id>-nfse.xml", the files of `Anexos` and, with `EnviaPDF` and a
    // linked DANFSE, its PDF, which is deleted afterwards (also after a
    // failure) unless `ManterPDFSalvo`.
    void EnviarEmail(const QString &sPara, const QString &sAssunto, const QStringList &sMensagem = {},
                     bool EnviaPDF = true, const QStringList &sCC = {}, const QStringList &Anexos = {},
                     const QStringList &sReplyTo = {}, bool ManterPDFSalvo = true, const QStringList &sBCC = {});

private:
    QString pastaDoRps(const QString &pasta) const;
    IImpressoraDANFSe &impressora() const;
    TVIVoNFSeX &m_componente;
    TNFSe m_nfse;
    QString m_alertas, m_xmlNfse, m_ultimoErro;
    std::optional<TImpressaoDaNota> m_impressao;
};

// The component's notes. The finds sort the list by their key and keep that
// order until the next addition.
class TNotasFiscais
{
public:
    explicit TNotasFiscais(TVIVoNFSeX &componente);
    TNotasFiscais(const TNotasFiscais &) = delete;
    TNotasFiscais &operator=(const TNotasFiscais &) = delete;

    TVIVoNFSeX &VIVoNFSe() const { return m_componente; }
    bool Transacao = false;
    QString NumeroLote;
    // The batch before and after signing, for the layouts that keep them.
    QString XMLLoteOriginal, XMLLoteAssinado;
    // Alerts of the whole list (the notes carry their own).
    const QString &Alertas() const { return m_alertas; }
    static QString GetNamePath() { return QStringLiteral("NotaFiscal"); }

    int Count() const { return int(m_notas.size()); }
    // Raises std::out_of_range outside the list.
    TNotaFiscal &Items(int index) const { return *m_notas.at(std::size_t(index)); }
    TNotaFiscal &Last() const { return *m_notas.back(); }
    TNotaFiscal &New();
    // A note of this component, appended (its index returned), put at a
    // position or in place of the note there; each clears the finds' order.
    // A note of another component, or a position outside the list, is refused.
    int Add(std::unique_ptr<TNotaFiscal> nota);
    void Insert(int index, std::unique_ptr<TNotaFiscal> nota);
    void SetItem(int index, std::unique_ptr<TNotaFiscal> nota);
    void Clear();
    void Delete(int index);

    // The first note of that key in the key's order, or null.
    TNotaFiscal *FindByRps(const QString &numeroRps);
    TNotaFiscal *FindByNFSe(const QString &numeroNFSe);
    TNotaFiscal *FindByCnpjCpfSerieRps(const QString &cnpjCpf, const QString &serie, const QString &numeroRps);
    // The note holding that very model, or null.
    const TNotaFiscal *DaNFSe(const TNFSe &nfse) const;

    void GerarNFSe();
    QString GerarIni() const;

    // Each appends a note (the text is read into it); true when the list is
    // not empty. LoadFromFile names the notes it added by the path.
    bool LoadFromString(const QString &xml, bool gerarNFSe = true);
    bool LoadFromBytes(const QByteArray &bytes, bool gerarNFSe = true);
    bool LoadFromFile(const QString &caminho, bool gerarNFSe = true);
    bool LoadFromIni(const QString &ini);
    // A file or text holding several NFS-e: each document element becomes a
    // note, named by the argument or by its id. False, adding nothing, when
    // the text holds none; text that is no XML raises with the reason.
    bool LoadFromLoteNfse(const QString &arquivoOuTexto);

    // Every note's NFS-e under the folder of the argument and its name (each
    // note's id when the name is empty); stops at the first failure.
    bool GravarXML(const QString &pathNomeArquivo = {});
    const QString &UltimoErro() const { return m_ultimoErro; }

    void Imprimir() const;
    void ImprimirPDF() const;
    // Every note's PDF into `destino`, emptied first.
    void ImprimirPDF(QIODevice *destino) const;

private:
    enum class Ordem { Nenhuma, Rps, NFSe, CnpjCpfSerieRps };
    TNotaFiscal *procurar(Ordem ordem, const QString &chave);

    TVIVoNFSeX &m_componente;
    std::vector<std::unique_ptr<TNotaFiscal>> m_notas;
    Ordem m_ordem = Ordem::Nenhuma;
    QString m_ultimoErro, m_alertas;
    std::unique_ptr<TNotaFiscal> daLista(std::unique_ptr<TNotaFiscal> nota) const;
};

} // namespace vx::nfse
