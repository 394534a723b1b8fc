#pragma once

#include "fiscal/dfe/xml/XmlReader.h"
#include "fiscal/nfe/codes/DFe.h"
#include "fiscal/nfe/xml/NFeLeituraCampos.h"

namespace vx::nfe {

class TNFe;

// Reads the text of one NF-e or NFC-e (an NFe element, or nfeProc with its
// protocol) into a fresh TNFe. Groups missing from the text leave the model's
// values; values that cannot be taken as written are listed in Problemas()
// (or raise, with Campos().Estrito). Structural faults and codes of the strict
// tables raise. Layouts 2.00 to 4.00 are read, each field under its version.
class TNFeXmlReader : public TVIVoXmlReader
{
public:
    explicit TNFeXmlReader(TNFe *nfe) : NFe(nfe) {}

    TNFe *NFe; // not owned

    // Parses Arquivo (under the limits of a fiscal document) and reads it.
    bool LerXml() override;
    // Reads the tree already in Document(): what an import that parsed the
    // file itself uses, so the file is parsed once.
    bool LerDocumento();

    TNFeLeituraCampos &Campos() { return m_campos; }
    const QList<TNFeProblemaLeitura> &Problemas() const { return m_campos.Problemas(); }

private:
    TNFeLeituraCampos m_campos;
};

} // namespace vx::nfe
