#include "tests/support/testprinter.h"

#include <windows.h>
#include <winspool.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/support/winepath.h"

namespace {

const char kDriverName[] = "CC Test PostScript";

// An A4 colour printer at 300 dpi, as small as Wine's driver takes it.
const char kPpd[] =
    "*PPD-Adobe: \"4.3\"\n"
    "*FormatVersion: \"4.3\"\n"
    "*FileVersion: \"1.0\"\n"
    "*LanguageVersion: English\n"
    "*LanguageEncoding: ISOLatin1\n"
    "*PCFileName: \"CCTEST.PPD\"\n"
    "*Manufacturer: \"Test\"\n"
    "*Product: \"(CC Test Printer)\"\n"
    "*ModelName: \"CC Test PostScript\"\n"
    "*ShortNickName: \"CC Test PostScript\"\n"
    "*NickName: \"CC Test PostScript\"\n"
    "*PSVersion: \"(3010.000) 0\"\n"
    "*LanguageLevel: \"3\"\n"
    "*ColorDevice: True\n"
    "*DefaultColorSpace: RGB\n"
    "*FileSystem: False\n"
    "*Throughput: \"1\"\n"
    "*TTRasterizer: Type42\n"
    "*DefaultResolution: 300dpi\n"
    "*OpenUI *PageSize: PickOne\n"
    "*OrderDependency: 10 AnySetup *PageSize\n"
    "*DefaultPageSize: A4\n"
    "*PageSize A4/A4: \"<</PageSize[595 842]/ImagingBBox null>>setpagedevice\"\n"
    "*CloseUI: *PageSize\n"
    "*OpenUI *PageRegion: PickOne\n"
    "*OrderDependency: 10 AnySetup *PageRegion\n"
    "*DefaultPageRegion: A4\n"
    "*PageRegion A4/A4: \"<</PageSize[595 842]/ImagingBBox null>>setpagedevice\"\n"
    "*CloseUI: *PageRegion\n"
    "*DefaultImageableArea: A4\n"
    "*ImageableArea A4/A4: \"18 18 577 824\"\n"
    "*DefaultPaperDimension: A4\n"
    "*PaperDimension A4/A4: \"595 842\"\n"
    "*DefaultFont: Courier\n"
    "*Font Courier: Standard \"(002.004S)\" Standard ROM\n";

std::string WindowsFolderOf(const std::string& linuxPath) {
  return WinePath(linuxPath.c_str());
}

}  // namespace

CTestPrinter::CTestPrinter(const std::string& portFolder, bool makeFolder) {
  m_name = "CC Test Printer " + std::to_string(::GetCurrentProcessId());
  // The folder is this printer's own: Wine numbers the processes of each
  // prefix alike, so a test program of the same kind in another prefix may
  // ask for the same name at the same time, and ResetOutput there would
  // delete this job's output. A name taken already gets a number behind it.
  std::string portHome = portFolder;
  if (makeFolder) {
    for (int serial = 2; !::CreateDirectoryA(WindowsFolderOf(portHome).c_str(), nullptr) && serial < 1000; ++serial)
      portHome = portFolder + "-" + std::to_string(serial);
    m_folder = portHome;
  }
  m_port = portHome + "/job.ps";

  DefaultPrinter(&m_previousDefault);

  // The PPD goes where the driver looks for it: the version-3 folder of the
  // printer drivers (Wine's spooler does not copy it there).
  char drivers[MAX_PATH] = "";
  DWORD needed = 0;
  ::GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(drivers), sizeof drivers, &needed);
  const std::string folder = std::string(drivers) + "\\3";
  ::CreateDirectoryA(drivers, nullptr);
  ::CreateDirectoryA(folder.c_str(), nullptr);
  const std::string ppd = folder + "\\cctest.ppd";
  {
    std::ofstream file(ppd, std::ios::binary);
    file << kPpd;
  }
  DRIVER_INFO_3A driver = {};
  driver.cVersion = 3;
  driver.pName = const_cast<char*>(kDriverName);
  driver.pDriverPath = const_cast<char*>("wineps.drv");
  driver.pDataFile = const_cast<char*>(ppd.c_str());
  driver.pConfigFile = const_cast<char*>("wineps.drv");
  if (!::AddPrinterDriverExA(nullptr, 3, reinterpret_cast<BYTE*>(&driver), APD_COPY_ALL_FILES)) {
    std::fprintf(stderr, "AddPrinterDriverEx failed: %lu\n", ::GetLastError());
    return;
  }

  // A printer left by an earlier run of this process id goes first.
  HANDLE old = nullptr;
  if (::OpenPrinterA(const_cast<char*>(m_name.c_str()), &old, nullptr)) {
    ::DeletePrinter(old);
    ::ClosePrinter(old);
  }
  PRINTER_INFO_2A info = {};
  info.pPrinterName = const_cast<char*>(m_name.c_str());
  info.pPortName = const_cast<char*>(m_port.c_str());
  info.pDriverName = const_cast<char*>(kDriverName);
  info.pPrintProcessor = const_cast<char*>("winprint");
  info.pDatatype = const_cast<char*>("RAW");
  info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
  HANDLE printer = ::AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&info));
  if (printer == nullptr) {
    std::fprintf(stderr, "AddPrinter failed: %lu\n", ::GetLastError());
    return;
  }
  ::ClosePrinter(printer);
  m_ready = ::SetDefaultPrinterA(m_name.c_str()) != FALSE;
}

CTestPrinter::~CTestPrinter() {
  HANDLE printer = nullptr;
  if (::OpenPrinterA(const_cast<char*>(m_name.c_str()), &printer, nullptr)) {
    ::DeletePrinter(printer);
    ::ClosePrinter(printer);
  }
  if (!m_previousDefault.empty()) ::SetDefaultPrinterA(m_previousDefault.c_str());
  ResetOutput();
  if (!m_folder.empty()) ::RemoveDirectoryA(WindowsFolderOf(m_folder).c_str());
}

bool CTestPrinter::DefaultPrinter(std::string* name) {
  char found[256] = "";
  DWORD size = sizeof found;
  if (!::GetDefaultPrinterA(found, &size)) return false;
  *name = found;
  return true;
}

std::string CTestPrinter::OutputPath() const { return WinePath(m_port.c_str()); }

void CTestPrinter::ResetOutput() const { ::DeleteFileA(OutputPath().c_str()); }

std::string CTestPrinter::Output() const {
  std::ifstream file(OutputPath(), std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

int CTestPrinter::PageCount() const {
  const std::string output = Output();
  int count = 0;
  for (size_t at = output.find("%%Page:"); at != std::string::npos; at = output.find("%%Page:", at + 1)) ++count;
  return count;
}
