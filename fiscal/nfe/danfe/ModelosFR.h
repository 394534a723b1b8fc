#pragma once

#include "fiscal/nfe/danfe/VIVoDFeDANFeReport.h"
#include "fiscal/nfe/danfe/VIVoNFeFRClass.h"

#include "core/report/Band.h"
#include "core/report/PageSetup.h"

#include <QFont>

// The pieces the built-in template layouts share: reading the datasets as
// printed texts, and a stack of lines down a band that grows with them.
namespace vx::nfe::modelos {

// A dataset field as printed text (CR and CR LF as line breaks, the
// template's bold tags dropped); money fields with two decimals.
QString texto(const TVIVoNFeFRClass &dm, const char *dataset, const char *campo, int linha = 0);
QString moeda(const TVIVoNFeFRClass &dm, const char *dataset, const char *campo, int linha = 0);
double numero(const TVIVoNFeFRClass &dm, const char *dataset, const char *campo, int linha = 0);
int linhas(const TVIVoNFeFRClass &dm, const char *dataset);
QString limpar(const QString &texto);

QFont fonte(double pontos, bool negrito = false);

// Lines placed one under the other across a band of the given width (mm);
// each one moves down when the one above wraps.
class TPilha
{
public:
    TPilha(vx::report::Band &banda, double largura, double x = 0);
    vx::report::Label &linha(const QString &texto, const QFont &fonte, Qt::Alignment a = Qt::AlignLeft,
                             const QString &nome = {});
    // A caption on the left and a value on the right of one line.
    struct TColunas
    {
        vx::report::Label &esquerda;
        vx::report::Label &direita;
    };
    TColunas colunas(const QString &esquerda, const QString &direita, const QFont &fonte,
                     double larguraDireita = 26);
    void espaco(double mm);
    vx::report::Band &banda() { return m_banda; }
    const vx::report::Control *ultimo() const { return m_ultimo; }
    void seguir(const vx::report::Control *c) { m_ultimo = c; }

private:
    vx::report::Band &m_banda;
    double m_largura;
    double m_x;
    const vx::report::Control *m_ultimo = nullptr;
};

std::unique_ptr<vx::report::Report> DANFCe(const TVIVoNFeFRClass &dm);
std::unique_ptr<vx::report::Report> DANFeRetrato(const TVIVoNFeFRClass &dm);
std::unique_ptr<vx::report::Report> DANFePaisagem(const TVIVoNFeFRClass &dm);
std::unique_ptr<vx::report::Report> Evento(const TVIVoNFeFRClass &dm);
std::unique_ptr<vx::report::Report> Inutilizacao(const TVIVoNFeFRClass &dm);
// What the banded landscape DANFE shows of the document's state, by the
// banded layouts' rules (not the template marks over the items): the red
// text in the key box, the protocol box, the second barcode and the
// authenticity lines, the stamp and contingency notice bands over the items
// and the test line in the additional data.
struct TMarcasDANFe
{
    QString textoStatus; // empty: none
    bool protocoloVisivel = true;
    QString legendaProtocolo;
    QString protocolo;
    QString chaveContingencia; // the second barcode, when shown
    bool autenticidade = false;
    QString carimbo; // the grey stamp band; empty: none
    bool avisoContingencia = false;
    QString textoAviso;
    QString linhaContingencia;
    QString homologacao; // the test line; empty: none
};

// The landscape A4 DANFE into a given report (the banded component's
// landscape layout builds it over the datasets of its document, with the
// marks of its state), and the page the A4 layouts use with the
// component's margins.
void MontarDANFePaisagem(const TVIVoNFeFRClass &dm, vx::report::Report &r, bool exibeEAN,
                         const TMarcasDANFe &marcas);
vx::report::PageSetup PaginaDANFe(const TVIVoDFeReport &o, bool paisagem);

} // namespace vx::nfe::modelos
